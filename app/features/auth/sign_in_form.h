#pragma once

#include <QFrame>

class QAction;
class QLabel;
class QPushButton;
class SignInButton;
class SignInField;

// The sign-in card: the round application icon, the product name and subtitle, the
// e-mail and password fields, the password-reset link, the sign-in button and the way
// to a new account. The fields are checked only when the button is pressed; a valid
// press asks for a sign-in and leaves the typed values as they are.
class SignInForm final : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 420;
  static constexpr const char* kIconImage = "assets:images/icon.png";

  explicit SignInForm(QWidget* parent = nullptr);

  // As wide as allowed wherever the window has the room.
  QSize sizeHint() const override;

  // The values as typed; the flow trims them.
  QString email() const;
  QString password() const;

  void setSigningIn(bool signingIn);
  bool isPasswordHidden() const { return passwordHidden_; }

  SignInField* emailField() const { return email_; }
  SignInField* passwordField() const { return password_; }
  QAction* passwordToggle() const { return passwordToggle_; }
  SignInButton* signInButton() const { return signInButton_; }
  QPushButton* forgotPasswordButton() const { return forgotPassword_; }
  QPushButton* signUpButton() const { return signUp_; }

 signals:
  void signInRequested();
  void forgotPasswordRequested();
  void signUpRequested();

 private:
  QWidget* buildIcon();
  QWidget* buildSignUpRow();
  void submit();
  void togglePassword();
  void showPasswordState();
  void showMessages();
  void retranslate();

  SignInField* email_;
  SignInField* password_;
  QAction* passwordToggle_;
  QPushButton* forgotPassword_;
  SignInButton* signInButton_;
  QLabel* subtitle_;
  QLabel* noAccount_ = nullptr;
  QPushButton* signUp_ = nullptr;
  bool passwordHidden_ = true;
  // Which fields were empty at the last press, so a language change re-words them.
  bool emailMissing_ = false;
  bool passwordMissing_ = false;
};
