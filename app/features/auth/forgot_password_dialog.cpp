/*
 * Builds the card with its address field and two buttons and runs the reset request behind them.
 * sendReset makes a new flow for each press and starts it, and conclude receives the outcome back
 * in the dialog. The flow belongs to the running task rather than to the dialog, so closing the
 * dialog does not take it away from the request.
 */
#include "features/auth/forgot_password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/session/owned_flow.h"
#include "features/widgets/error_dialog.h"
#include "l10n/localizer.h"
#include "ui/card.h"
#include "ui/form_keyboard.h"
#include "ui/icon_badge.h"
#include "ui/text_field.h"

ForgotPasswordDialog::ForgotPasswordDialog(FlowFactory makeFlow, QWidget* parent)
    : CardDialog(kMaxWidth, parent),
      makeFlow_(std::move(makeFlow)),
      email_(TextField::plain(ui::Icon::Envelope, Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase, card())),
      cancel_(new QPushButton(card())),
      reset_(new QPushButton(card())) {
  setObjectName(QStringLiteral("forgotPasswordDialog"));
  setWindowTitle(l10n::text("forgot_password_q"));

  auto* title = new QLabel(l10n::text("forgot_password_q"), card());
  title->setProperty("role", QStringLiteral("heading"));
  title->setProperty("tone", QStringLiteral("ink"));
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  email_->setLabel(l10n::text("email_address"));

  cancel_->setText(l10n::text("cancel"));
  cancel_->setProperty("kind", QStringLiteral("ghost"));
  reset_->setText(l10n::text("reset"));
  reset_->setProperty("kind", QStringLiteral("primary"));
  for (QPushButton* button : {cancel_, reset_}) {
    button->setCursor(Qt::PointingHandCursor);
  }
  // Cancelling only closes the dialog; a request that was already sent is not withdrawn.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(reset_, &QPushButton::clicked, this, &ForgotPasswordDialog::sendReset);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(reset_);

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(28, 28, 28, 22);
  layout->setSpacing(14);
  layout->addWidget(new IconBadge(ui::Icon::Key, "brand", card()), 0, Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addWidget(email_);
  layout->addLayout(buttons);

  new FormKeyboard(this, {email_->input()}, reset_);
  setConfirmButton(reset_);
}

void ForgotPasswordDialog::sendReset() {
  const QString email = email_->text().trimmed();
  // An address that is empty or only spaces sends nothing and leaves the button enabled. Any other
  // text goes to the provider, whose refusal is what reports a malformed address.
  if (email.isEmpty()) {
    return;
  }
  // One request at a time: a second press would only send a second e-mail.
  reset_->setEnabled(false);
  // PasswordResetFlow::sendReset takes the address by value, so the request has its own copy after
  // this function returns.
  QCoro::Task<PasswordResetOutcome> sending =
      runOwned(makeFlow_(), [email](PasswordResetFlow& flow) { return flow.sendReset(email); });
  // With the dialog as context, the outcome is not delivered once the dialog has been deleted.
  QCoro::connect(std::move(sending), this,
                 [this, email](const PasswordResetOutcome& outcome) { conclude(outcome, email); });
}

void ForgotPasswordDialog::conclude(const PasswordResetOutcome& outcome, const QString& email) {
  // Undoes the disabling in sendReset before the outcome is looked at, so that a refused address
  // can be corrected and sent again.
  reset_->setEnabled(true);
  if (outcome.reason == PasswordResetOutcome::Reason::Refused) {
    ErrorDialog::present(this, l10n::text("error"), outcome.failure);
    return;
  }
  // The dialog may be deleted once closed, so only the page is used from here on.
  const QPointer<QWidget> page(parentWidget());
  accept();
  ErrorDialog::present(page, l10n::text("reset_sent"),
                       l10n::text("verification_link_sent", QMap<QString, QString>{{QStringLiteral("email"), email}}));
}
