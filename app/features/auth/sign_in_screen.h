#pragma once


#include <QWidget>

#include <functional>
#include <memory>

#include "features/auth/forgot_password_dialog.h"

namespace plugins {
class UrlLauncher;
}  // namespace plugins

class LanguageSelectorDropdown;
class SignInFlow;
class SignInFooter;
class SignInForm;
struct SignInOutcome;

// The page without a session: one form for owners and staff over the red background,
// the language choice in the top right corner and the maker's contacts underneath. A
// sign-in replaces this page by "/home"; a refusal or failure is explained in an
// ErrorDialog and leaves the typed values in place.
class SignInScreen final : public QWidget {
  Q_OBJECT

 public:

  // Each attempt gets a flow of its own, which lives as long as the attempt, even when
  // the page goes away in the middle of it.
  struct Flows {
    std::function<std::unique_ptr<SignInFlow>()> signIn;
    ForgotPasswordDialog::FlowFactory passwordReset;
  };

  // `launcher` opens the footer's links; none means the platform cannot open any.
  SignInScreen(Flows flows, plugins::UrlLauncher* launcher, QWidget* parent = nullptr);

  SignInForm* form() const { return form_; }
  SignInFooter* footer() const { return footer_; }
  LanguageSelectorDropdown* languageSelector() const { return languageSelector_; }
  bool isSigningIn() const { return signingIn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildContent(plugins::UrlLauncher* launcher);
  void signIn();
  // Tells the user how the attempt ended; may leave this page.
  void conclude(const SignInOutcome& outcome);
  void enterHome(const QString& message);
  void openForgotPasswordDialog();
  void openSignUp();

  Flows flows_;
  LanguageSelectorDropdown* languageSelector_;
  SignInForm* form_ = nullptr;
  SignInFooter* footer_ = nullptr;
  bool signingIn_ = false;
};
