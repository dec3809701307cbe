#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// One entry of the sign-up card: its label above a filled, outlined box with a leading
// icon, and the rule's message under it. A password entry hides its text behind a
// toggle of its own: an open eye while the text shows, a crossed eye while it is hidden.
class SignUpField final : public QWidget {
  Q_OBJECT

 public:
  // `keyboard` tells an on-screen keyboard which keys to offer.
  static SignUpField* plain(char32_t icon, Qt::InputMethodHints keyboard, QWidget* parent);
  static SignUpField* password(QWidget* parent);

  void setLabel(const QString& label);
  // An empty message hides the message line.
  void setError(const QString& message);
  QString error() const;

  QLineEdit* input() const { return input_; }
  QString text() const;
  // Null for a plain entry.
  QToolButton* visibilityToggle() const { return toggle_; }
  bool isTextShown() const;

 private:
  SignUpField(char32_t icon, QWidget* parent);
  void addVisibilityToggle();
  void showVisibility(bool shown);

  QLabel* label_;
  QLineEdit* input_;
  QLabel* error_;
  QToolButton* toggle_ = nullptr;
};
