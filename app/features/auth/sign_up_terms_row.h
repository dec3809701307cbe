#pragma once

#include <QWidget>

class FieldMessage;
class QCheckBox;
class QLabel;
class QPushButton;

// The acceptance row of the sign-up card: a checkbox, the words before the link, and the
// underlined link to the terms; the rule's message in small red text under the row.
class SignUpTermsRow final : public QWidget {
  Q_OBJECT

 public:
  explicit SignUpTermsRow(QWidget* parent = nullptr);

  void setTexts(const QString& agreement, const QString& link);
  // An empty message hides the message line.
  void setError(const QString& message);
  QString error() const;

  QCheckBox* checkBox() const { return checkBox_; }
  QPushButton* link() const { return link_; }

 signals:
  void linkActivated();

 private:
  QCheckBox* checkBox_;
  QLabel* agreement_;
  QPushButton* link_;
  FieldMessage* error_;
};
