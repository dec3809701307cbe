#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/shop/password_reset/reset_request.h"
#include "ui/card_dialog.h"

class BusyButton;
class QPushButton;
class QStackedWidget;
class TextField;

namespace shop {

// Asks for the address to send the password-reset e-mail to, sends it through the
// caller's action and confirms it once the action says it went out. A failure keeps the
// form, with its sentence under the field, so the user can try again.
class PasswordResetDialog final : public CardDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 400;

  using Send = std::function<QCoro::Task<ResetRequest::Outcome>(QString email)>;

  explicit PasswordResetDialog(Send send, QWidget* parent = nullptr);

  // The message for an address as typed; empty when it may be sent.
  static QString emailError(const QString& text);

  TextField* emailField() const { return email_; }
  BusyButton* sendButton() const { return send_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* okButton() const { return ok_; }
  bool isConfirming() const;

 private:
  QWidget* buildForm();
  QWidget* buildConfirmation();
  void submit();
  // The outcome is shown only while the dialog is open.
  void sendTo(const QString& email);
  void conclude(const ResetRequest::Outcome& outcome);

  Send sendAction_;
  QStackedWidget* views_;
  TextField* email_ = nullptr;
  BusyButton* send_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace shop
