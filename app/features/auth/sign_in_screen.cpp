/*
 * Runs the sign-in page. A request from the form starts signIn(), which hands a fresh flow to
 * runOwned(); the outcome comes back to conclude(), which enters home or shows a dialog.
 * signingIn_ and the form's busy state are set together at the start of an attempt and cleared
 * together at its end, if the page still exists. The other two form signals open the
 * password-reset dialog and the sign-up page.
 */
#include "features/auth/sign_in_screen.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "core/routes.h"
#include "features/auth/forgot_password_dialog.h"
#include "features/auth/session/owned_flow.h"
#include "features/auth/session/sign_in_flow.h"
#include "features/auth/sign_in_footer.h"
#include "features/auth/sign_in_form.h"
#include "features/auth/sign_in_messages.h"
#include "features/widgets/error_dialog.h"
#include "l10n/localizer.h"
#include "ui/clear_scroll_area.h"
#include "ui/floating_message.h"
#include "ui/red_background.h"
#include "widgets/language_selector_dropdown.h"

SignInScreen::SignInScreen(Flows flows, plugins::UrlLauncher* launcher, QWidget* parent)
    : QWidget(parent),
      flows_(std::move(flows)),
      languageSelector_(new LanguageSelectorDropdown(false, this)) {
  setObjectName(QStringLiteral("signInScreen"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 0);
  layout->setSpacing(0);
  // Top right in either reading direction, where the user last saw it.
  layout->addWidget(languageSelector_, 0, Qt::AlignRight | Qt::AlignAbsolute);
  // Sets form_ and footer_, so it must come before the connects below, which need form_.
  layout->addWidget(buildContent(launcher), 1);

  connect(form_, &SignInForm::signInRequested, this, &SignInScreen::signIn);
  connect(form_, &SignInForm::forgotPasswordRequested, this, &SignInScreen::openForgotPasswordDialog);
  connect(form_, &SignInForm::signUpRequested, this, &SignInScreen::openSignUp);
}

void SignInScreen::paintEvent(QPaintEvent* /*event*/) { RedBackground::paint(*this); }

QWidget* SignInScreen::buildContent(plugins::UrlLauncher* launcher) {
  // Made without a parent: adding them to the column layout makes content the parent of both.
  form_ = new SignInForm;
  footer_ = new SignInFooter(launcher);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("signInContent"));
  auto* column = new QVBoxLayout(content);
  // Tight enough that a 1280 by 720 window shows the whole page, support box included.
  column->setContentsMargins(0, 4, 0, 6);
  column->setSpacing(12);
  column->addStretch();
  column->addWidget(form_, 0, Qt::AlignHCenter);
  column->addWidget(footer_, 0, Qt::AlignHCenter);
  column->addStretch();

  auto* scroll = new ClearScrollArea(content, this);
  scroll->setObjectName(QStringLiteral("signInScroll"));
  return scroll;
}

void SignInScreen::signIn() {
  signingIn_ = true;
  form_->setSigningIn(true);
  // Copies, captured by value below: the attempt may outlive the page, so it must not read the
  // fields later.
  const QString email = form_->email();
  const QString password = form_->password();
  QCoro::Task<SignInOutcome> attempt =
      runOwned(flows_.signIn(), [email, password](SignInFlow& flow) { return flow.signIn(email, password); });
  // The page is the context object: if it is destroyed before the attempt ends, the callback is
  // dropped and conclude() does not run.
  QCoro::connect(std::move(attempt), this, [this](const SignInOutcome& outcome) { conclude(outcome); });
}

void SignInScreen::conclude(const SignInOutcome& outcome) {
  // Taken while the page surely exists; it turns null if the page is destroyed during the switch.
  const QPointer<SignInScreen> self(this);
  switch (outcome.kind) {
    case SignInOutcome::Kind::StaffSignedIn:
      enterHome(l10n::text("staff_authenticated_success"));
      break;
    case SignInOutcome::Kind::OwnerSignedIn:
      enterHome(l10n::text("owner_logged_in_success"));
      break;
    case SignInOutcome::Kind::Refused:
    case SignInOutcome::Kind::AuthFailed:
    case SignInOutcome::Kind::EmailNotVerified: {
      const AuthErrorText text = SignInMessages::of(outcome);
      ErrorDialog::present(this, text.title, text.message);
      break;
    }
  }
  // Entering home may have replaced the page already.
  if (self) {
    signingIn_ = false;
    form_->setSigningIn(false);
  }
}

void SignInScreen::enterHome(const QString& message) {
  // Comes before the navigation, because this page may be gone once replaceNamed() has run.
  FloatingMessage::show(this, message, FloatingMessage::Tone::Success);
  // Without a navigator the page stays, and conclude() makes the form ready for use again.
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->replaceNamed(routes::home);
  }
}

void SignInScreen::openForgotPasswordDialog() {
  // On the heap because open() returns at once while the dialog is still showing; WA_DeleteOnClose
  // destroys it when the user closes it.
  auto* dialog = new ForgotPasswordDialog(flows_.passwordReset, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void SignInScreen::openSignUp() {
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->replaceNamed(routes::signUp);
  }
}
