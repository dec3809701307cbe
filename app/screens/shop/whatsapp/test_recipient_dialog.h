#pragma once

#include <optional>

#include <QString>

#include "ui/card_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks where a test message goes when the linked phone reported no number of its own:
// a full international number, refused with a reason until it is one.
class TestRecipientDialog final : public CardDialog {
  Q_OBJECT

 public:
  explicit TestRecipientDialog(QWidget* parent = nullptr);

  QLineEdit* numberField() const { return number_; }
  QPushButton* sendButton() const { return send_; }
  QLabel* errorLabel() const { return error_; }
  // The digits to send to, once accepted.
  const std::optional<QString>& recipient() const { return recipient_; }

 private:
  void trySend();

  QLineEdit* number_;
  QLabel* error_ = nullptr;
  QPushButton* send_;
  std::optional<QString> recipient_;
};
