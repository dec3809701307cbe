/*
 * Stacks two views in one dialog, an e-mail form and a confirmation, and turns to the second once
 * the sending has succeeded. A click on the send button runs submit, which checks the text as
 * typed and passes the trimmed address to sendTo. That locks both buttons and starts the caller's
 * action; conclude unlocks them and shows either the failure under the field or the confirmation.
 * The buttons exist only after the two build methods have run.
 */
#include "screens/shop/password_reset/password_reset_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/busy_button.h"
#include "ui/card.h"
#include "ui/form_keyboard.h"
#include "ui/icon_badge.h"
#include "ui/text_field.h"

namespace shop {
namespace {

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("role", QStringLiteral("heading"));
  label->setProperty("tone", QStringLiteral("ink"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

QLabel* centred(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("tone", QStringLiteral("muted"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

QVBoxLayout* column(QWidget* view) {
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  return layout;
}

}  // namespace

PasswordResetDialog::PasswordResetDialog(Send send, QWidget* parent)
    : CardDialog(kMaxWidth, parent), sendAction_(std::move(send)), views_(new QStackedWidget(card())) {
  setObjectName(QStringLiteral("shopPasswordResetDialog"));
  setWindowTitle(l10n::text("forgot_password_q"));
  // The order fixes the indexes, form 0 and confirmation 1, on which isConfirming and conclude
  // rely.
  views_->addWidget(buildForm());
  views_->addWidget(buildConfirmation());
  // Has to follow buildForm, because send_ is null until then.
  setConfirmButton(send_);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(28, 28, 28, 22);
  layout->addWidget(views_);
}

QWidget* PasswordResetDialog::buildForm() {
  auto* form = new QWidget(views_);
  email_ = TextField::plain(ui::Icon::Envelope, Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase, form);
  email_->setLabel(l10n::text("email_address"));
  send_ = new BusyButton(form);
  send_->setText(l10n::text("send_reset_link"));
  send_->setProperty("kind", QStringLiteral("primary"));
  cancel_ = new QPushButton(l10n::text("cancel"), form);
  cancel_->setProperty("kind", QStringLiteral("ghost"));
  // The braced list needs a single element type, so the busy button is cast to its base class.
  for (QPushButton* button : {static_cast<QPushButton*>(send_), cancel_}) {
    button->setCursor(Qt::PointingHandCursor);
  }
  connect(send_, &QPushButton::clicked, this, &PasswordResetDialog::submit);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  QVBoxLayout* layout = column(form);
  layout->addWidget(new IconBadge(ui::Icon::Lock, "brand", form), 0, Qt::AlignHCenter);
  layout->addWidget(heading(l10n::text("forgot_password_q"), form));
  layout->addWidget(centred(l10n::text("reset_password_instructions"), form));
  layout->addWidget(email_);
  layout->addWidget(send_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  new FormKeyboard(form, {email_->input()}, send_);
  return form;
}

QWidget* PasswordResetDialog::buildConfirmation() {
  auto* done = new QWidget(views_);
  ok_ = new QPushButton(l10n::text("ok"), done);
  ok_->setProperty("kind", QStringLiteral("primary"));
  ok_->setCursor(Qt::PointingHandCursor);
  // OK closes the dialog as accepted, while Cancel on the form closes it as rejected, so the
  // dialog's result tells the two endings apart.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  QVBoxLayout* layout = column(done);
  layout->addWidget(new IconBadge(ui::Icon::Check, "brand", done), 0, Qt::AlignHCenter);
  layout->addWidget(heading(l10n::text("email_sent"), done));
  layout->addWidget(centred(l10n::text("password_reset_sent_msg"), done));
  layout->addWidget(ok_);
  return done;
}

bool PasswordResetDialog::isConfirming() const { return views_->currentIndex() == 1; }

QString PasswordResetDialog::emailError(const QString& text) {
  static const QRegularExpression address(QStringLiteral("^[^@]+@[^@]+\\.[^@]+"));
  if (text.isEmpty()) {
    return l10n::text("please_enter_email");
  }
  // Text of blanks only is not empty, so it gets this message and not the one above.
  if (!address.match(text).hasMatch()) {
    return l10n::text("enter_valid_email");
  }
  return {};
}

void PasswordResetDialog::submit() {
  const QString error = emailError(email_->text());
  // Passed on even when empty, so that the message of an earlier attempt does not outlive a valid
  // entry.
  email_->setError(error);
  // The busy test keeps a second submit from starting another request while one is under way.
  if (!error.isEmpty() || send_->isBusy()) {
    return;
  }
  // Blanks around an address can pass the pattern, so they are removed here.
  sendTo(email_->text().trimmed());
}

void PasswordResetDialog::sendTo(const QString& email) {
  // The buttons are locked before the action starts: a task that finishes without suspending could
  // otherwise reach conclude first, and the buttons would then stay locked.
  send_->setBusy(true);
  cancel_->setEnabled(false);
  // The dialog is the context object, so the callback, which captures this, does not run once the
  // dialog has been destroyed.
  QCoro::connect(sendAction_(email), this, [this](const ResetRequest::Outcome& outcome) { conclude(outcome); });
}

void PasswordResetDialog::conclude(const ResetRequest::Outcome& outcome) {
  send_->setBusy(false);
  cancel_->setEnabled(true);
  if (!outcome.sent) {
    email_->setError(outcome.failure);
    return;
  }
  views_->setCurrentIndex(1);
  // The send button is now on the hidden view, so OK takes over as confirm button. Focus is set
  // after the switch because a hidden widget cannot hold it.
  setConfirmButton(ok_);
  ok_->setFocus();
}

}  // namespace shop
