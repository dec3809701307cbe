#include "features/auth/sign_in_screen.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "features/auth/auth_error_mapper.h"
#include "features/auth/forgot_password_dialog.h"
#include "features/auth/session/sign_in_flow.h"
#include "features/auth/sign_in_footer.h"
#include "features/auth/sign_in_form.h"
#include "features/auth/floating_message.h"
#include "features/widgets/error_dialog.h"
#include "l10n/localizer.h"
#include "widgets/language_selector_dropdown.h"

namespace {


// The mapper names every code it knows; the fallbacks cover an error that reaches the
// screen with no words at all.
AuthErrorText authFailureText(const plugins::FirebaseError& error) {
  AuthErrorText text = AuthErrorMapper::map(error);
  if (text.title.isEmpty()) {
    text.title = QStringLiteral("Login Failed");
  }
  if (text.message.isEmpty()) {
    text.message = error.message.isEmpty() ? QStringLiteral("Authentication runtime error.") : error.message;
  }
  return text;
}

}  // namespace

SignInScreen::SignInScreen(FlowFactory makeFlow, plugins::UrlLauncher* launcher, QWidget* parent)
    : QWidget(parent),
      makeFlow_(std::move(makeFlow)),
      languageSelector_(new LanguageSelectorDropdown(false, this)) {
  setObjectName(QStringLiteral("signInScreen"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 0);
  layout->setSpacing(0);
  // Top right in either reading direction, where the user last saw it.
  layout->addWidget(languageSelector_, 0, Qt::AlignRight | Qt::AlignAbsolute);
  layout->addWidget(buildContent(launcher), 1);

  connect(form_, &SignInForm::signInRequested, this, &SignInScreen::signIn);
  connect(form_, &SignInForm::forgotPasswordRequested, this, &SignInScreen::openForgotPasswordDialog);
  connect(form_, &SignInForm::signUpRequested, this, &SignInScreen::openSignUp);
  connect(&Localizer::instance(), &Localizer::languageChanged, this, &SignInScreen::followLanguage);
  followLanguage();
}

void SignInScreen::paintEvent(QPaintEvent* /*event*/) { background_.paint(*this); }

QWidget* SignInScreen::buildContent(plugins::UrlLauncher* launcher) {
  form_ = new SignInForm;
  footer_ = new SignInFooter(launcher);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("signInContent"));
  content->setStyleSheet(QStringLiteral("#signInContent { background: transparent; }"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 24);
  column->setSpacing(24);
  column->addStretch();
  column->addWidget(form_, 0, Qt::AlignHCenter);
  column->addWidget(footer_, 0, Qt::AlignHCenter);
  column->addStretch();

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("signInScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("#signInScroll { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);
  return scroll;
}

QCoro::Task<> SignInScreen::signIn() {
  signingIn_ = true;
  form_->setSigningIn(true);
  const QPointer<SignInScreen> self(this);
  const std::unique_ptr<SignInFlow> flow = makeFlow_();
  QCoro::Task<SignInOutcome> attempt = flow->signIn(form_->email(), form_->password());
  const SignInOutcome outcome = co_await attempt;
  if (!self) {
    co_return;
  }
  conclude(outcome);
  // A dialog may have run the event loop, and with it the page's deletion.
  if (self) {
    signingIn_ = false;
    form_->setSigningIn(false);
  }
}

void SignInScreen::conclude(const SignInOutcome& outcome) {
  switch (outcome.kind) {
    case SignInOutcome::Kind::StaffSignedIn:
      enterHome(l10n::text("staff_authenticated_success"));
      return;
    case SignInOutcome::Kind::OwnerSignedIn:
      enterHome(l10n::text("owner_logged_in_success"));
      return;
    case SignInOutcome::Kind::Refused:
      ErrorDialog::present(this, Localizer::instance().text(outcome.title), outcome.message);
      return;
    case SignInOutcome::Kind::AuthFailed: {
      const AuthErrorText text = authFailureText(outcome.authError.value_or(plugins::FirebaseError()));
      ErrorDialog::present(this, text.title, text.message);
      return;
    }
    case SignInOutcome::Kind::EmailNotVerified: {
      const QMap<QString, QString> arguments{{QStringLiteral("email"), outcome.email}};
      ErrorDialog::present(this, l10n::text("email_not_verified"), l10n::text("verify_email_msg", arguments));
      return;
    }
  }
}

void SignInScreen::enterHome(const QString& message) {
  FloatingMessage::show(this, message, false);
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->replaceNamed(QStringLiteral("/home"));
  }
}

void SignInScreen::openForgotPasswordDialog() {
  auto* dialog = new ForgotPasswordDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void SignInScreen::openSignUp() {
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->replaceNamed(QStringLiteral("/sign-up"));
  }
}

void SignInScreen::followLanguage() { setLayoutDirection(Localizer::instance().layoutDirection()); }
