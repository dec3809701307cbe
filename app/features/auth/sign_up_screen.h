#pragma once

#include "ui/red_background.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <map>

#include "features/auth/sign_up_form.h"

class BusyButton;
class LanguageSelectorDropdown;
class QLabel;
class QPushButton;
class SignUpTermsRow;
class TextField;

// Registers a new shop owner: an e-mail-and-password account at the identity provider,
// the owner's profile document in "users", the verification e-mail, and then a fresh
// session gate ("/"), which keeps the owner out until the address is verified. The
// form is checked only when the button is pressed; a language change keeps every
// typed value and the checkbox.
class SignUpScreen final : public QWidget {
  Q_OBJECT

 public:
  // Both are read through the "assets:" search path of QDir.
  static constexpr const char* kAppIcon = "assets:images/ico.png";
  static constexpr int kCardMaxWidth = 500;

  explicit SignUpScreen(QWidget* parent = nullptr);

  TextField* field(SignUpForm::Field field) const { return fields_.at(field); }
  SignUpTermsRow* termsRow() const { return termsRow_; }
  BusyButton* signUpButton() const { return signUpButton_; }
  QPushButton* signInLink() const { return signInLink_; }
  LanguageSelectorDropdown* languageSelector() const { return languageSelector_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildCard();
  QLayout* pairOf(SignUpForm::Field first, SignUpForm::Field second);
  void retranslate();
  void showValidation();
  bool validate();
  QCoro::Task<> onSignUpPressed();
  void openTerms();
  void openSignIn();
  void showSnackBar(const QString& message, bool isError = false);
  // The last step of every attempt, whatever happened: the failure, if any, in red
  // and the button back, provided the screen still exists.
  static void finish(const QPointer<SignUpScreen>& screen, const QString& failure);

  RedBackground background_;
  SignUpForm form_;
  LanguageSelectorDropdown* languageSelector_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  std::map<SignUpForm::Field, TextField*> fields_;
  SignUpTermsRow* termsRow_ = nullptr;
  BusyButton* signUpButton_ = nullptr;
  QPushButton* signInLink_ = nullptr;
};
