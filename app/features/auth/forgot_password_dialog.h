#pragma once

#include <functional>
#include <memory>

#include "features/auth/session/password_reset_flow.h"

#include "ui/card_dialog.h"

class QPushButton;
class TextField;

// Asks for an e-mail address and has the identity provider send its password-reset
// e-mail there (PasswordResetFlow). On success it closes and confirms in an ErrorDialog; on failure it
// stays open, with the provider's reason in an ErrorDialog, so the address can be
// corrected.
class ForgotPasswordDialog final : public CardDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 420;

  using FlowFactory = std::function<std::unique_ptr<PasswordResetFlow>()>;

  explicit ForgotPasswordDialog(FlowFactory makeFlow, QWidget* parent = nullptr);

  TextField* emailField() const { return email_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* resetButton() const { return reset_; }

 private:
  void sendReset();
  void conclude(const PasswordResetOutcome& outcome, const QString& email);

  FlowFactory makeFlow_;

  TextField* email_;
  QPushButton* cancel_;
  QPushButton* reset_;
};
