#pragma once

#include <QFrame>

class BusyButton;
class QLabel;
class QPushButton;
class TextField;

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
  bool isPasswordHidden() const;

  TextField* emailField() const { return email_; }
  TextField* passwordField() const { return password_; }
  BusyButton* signInButton() const { return signInButton_; }
  QPushButton* forgotPasswordButton() const { return forgotPassword_; }
  QPushButton* signUpButton() const { return signUp_; }

 signals:
  void signInRequested();
  void forgotPasswordRequested();
  void signUpRequested();

 private:
  QWidget* buildSignUpRow();
  void submit();
  void showMessages();
  void retranslate();

  TextField* email_;
  TextField* password_;
  QPushButton* forgotPassword_;
  BusyButton* signInButton_;
  QLabel* subtitle_;
  QLabel* noAccount_ = nullptr;
  QPushButton* signUp_ = nullptr;
  // Which fields were empty at the last press, so a language change re-words them.
  bool emailMissing_ = false;
  bool passwordMissing_ = false;
};
