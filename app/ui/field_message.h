#pragma once

#include <QLabel>

// The message a form shows under an entry that breaks a rule, in small red text; hidden
// while there is none.
class FieldMessage final : public QLabel {
  Q_OBJECT

 public:
  explicit FieldMessage(QWidget* parent = nullptr);

  void setMessage(const QString& message);
};
