#pragma once

#include <qcoro/qcorotask.h>

#include "ui/card_dialog.h"

class QPushButton;
class TextField;

// Asks for an e-mail address and has the identity provider send its password-reset
// e-mail there. On success it closes and confirms in an ErrorDialog; on failure it
// stays open, with the provider's reason in an ErrorDialog, so the address can be
// corrected.
class ForgotPasswordDialog final : public CardDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 420;

  explicit ForgotPasswordDialog(QWidget* parent = nullptr);

  TextField* emailField() const { return email_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* resetButton() const { return reset_; }

 private:
  QCoro::Task<> sendReset();

  TextField* email_;
  QPushButton* cancel_;
  QPushButton* reset_;
};
