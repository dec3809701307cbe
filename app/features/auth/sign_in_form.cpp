/*
 * Builds the sign-in card and turns its buttons into signals. submit() checks both fields and
 * emits signInRequested() only when neither is empty; the two links emit theirs without a check.
 * The outcome of the check is kept in two flags, from which showMessages() derives the error
 * texts. Whoever handles the signal reads email() and password() and reports progress back through
 * setSigningIn().
 */
#include "features/auth/sign_in_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/busy_button.h"
#include "ui/card.h"
#include "ui/form_keyboard.h"
#include "ui/link_button.h"
#include "ui/logo_badge.h"
#include "ui/text_field.h"

SignInForm::SignInForm(QWidget* parent)
    : QFrame(parent),
      email_(TextField::plain(ui::Icon::Envelope, Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase, this)),
      password_(TextField::password(this)),
      forgotPassword_(new LinkButton(this)),
      signInButton_(new BusyButton(this)),
      subtitle_(new QLabel(this)) {
  setObjectName(QStringLiteral("signInForm"));
  setMaximumWidth(kMaxWidth);

  auto* title = new QLabel(QStringLiteral("Zelvano Zoduza"), this);
  title->setProperty("role", QStringLiteral("title"));
  title->setProperty("tone", QStringLiteral("ink"));
  subtitle_->setProperty("tone", QStringLiteral("muted"));
  for (QLabel* label : {title, subtitle_}) {
    label->setAlignment(Qt::AlignCenter);
  }

  connect(signInButton_, &QPushButton::clicked, this, &SignInForm::submit);
  connect(forgotPassword_, &QPushButton::clicked, this, &SignInForm::forgotPasswordRequested);

  auto* frame = new Card(this);
  frame->setObjectName(QStringLiteral("signInCard"));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(32, 20, 32, 16);
  layout->setSpacing(9);
  layout->addWidget(new LogoBadge(QString::fromLatin1(kIconImage), frame), 0, Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addWidget(subtitle_);
  layout->addSpacing(4);
  layout->addWidget(email_);
  layout->addWidget(password_);
  layout->addWidget(forgotPassword_, 0, Qt::AlignRight);
  layout->addWidget(signInButton_);
  // buildSignUpRow() also sets noAccount_ and signUp_, which retranslate() dereferences, so it
  // must run before the end of the constructor.
  layout->addWidget(buildSignUpRow(), 0, Qt::AlignHCenter);

  // The card's shadow needs the frame inside this widget, not this widget itself.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);

  new FormKeyboard(this, {email_->input(), password_->input()}, signInButton_);

  connect(&Localizer::instance(), &Localizer::languageChanged, this, &SignInForm::retranslate);
  // Both flags are still false here, so this first call sets the texts and leaves the fields
  // without a message.
  retranslate();
}

// A layout that aligns the form, for example with Qt::AlignHCenter, gives it its hinted width
// instead of the free width. The hint therefore asks for the maximum, 420, and keeps the frame's
// own height.
QSize SignInForm::sizeHint() const { return {maximumWidth(), QFrame::sizeHint().height()}; }

QString SignInForm::email() const { return email_->text(); }

QString SignInForm::password() const { return password_->text(); }

void SignInForm::setSigningIn(bool signingIn) { signInButton_->setBusy(signingIn); }

bool SignInForm::isPasswordHidden() const { return !password_->isTextShown(); }

QWidget* SignInForm::buildSignUpRow() {
  auto* row = new QWidget(this);
  noAccount_ = new QLabel(row);
  noAccount_->setProperty("role", QStringLiteral("caption"));
  noAccount_->setProperty("tone", QStringLiteral("text"));
  signUp_ = new LinkButton(row);
  connect(signUp_, &QPushButton::clicked, this, &SignInForm::signUpRequested);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(noAccount_);
  layout->addWidget(signUp_);
  return row;
}

void SignInForm::submit() {
  // Only an empty string counts as missing; the form does not check what an address looks like.
  emailMissing_ = email_->text().isEmpty();
  passwordMissing_ = password_->text().isEmpty();
  // Runs on a valid press too, so that messages from an earlier press go away.
  showMessages();
  if (!emailMissing_ && !passwordMissing_) {
    emit signInRequested();
  }
}

void SignInForm::showMessages() {
  email_->setError(emailMissing_ ? l10n::text("enter_your_email") : QString());
  password_->setError(passwordMissing_ ? l10n::text("enter_your_password") : QString());
}

void SignInForm::retranslate() {
  subtitle_->setText(l10n::text("shop_login"));
  email_->setLabel(l10n::text("email"));
  password_->setLabel(l10n::text("password"));
  forgotPassword_->setText(l10n::text("forgot_password_q"));
  signInButton_->setText(l10n::text("sign_in"));
  noAccount_->setText(l10n::text("dont_have_account"));
  signUp_->setText(l10n::text("open_new_account"));
  // Uses the flags, not the present contents of the fields: an e-mail typed after a failed press
  // keeps its message, in the new language, until the next press.
  showMessages();
}
