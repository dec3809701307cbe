#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A labelled text field with room for its message underneath. The message is set by
// whoever validates the form, so it shows only after the user asked to go on.
class SignInField final : public QWidget {
  Q_OBJECT

 public:
  explicit SignInField(QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QString text() const;

  void setLabel(const QString& label);
  // An empty message hides the message line.
  void setError(const QString& message);
  QString error() const;

 private:
  QLabel* label_;
  QLineEdit* input_;
  QLabel* error_;
};
