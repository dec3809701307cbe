#pragma once


#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "features/auth/session/sign_up_flow.h"
#include "features/auth/sign_up_form.h"

class BusyButton;
class LanguageSelectorDropdown;
class QLabel;
class QPushButton;
class SignUpTermsRow;
class TextField;

// Registers a new shop owner through a SignUpFlow (the account, the owner's profile
// document and the verification e-mail), and then opens a fresh session gate ("/"),
// which keeps the owner out until the address is verified. The form is checked only
// when the button is pressed; a language change keeps every typed value and the
// checkbox.
class SignUpScreen final : public QWidget {
  Q_OBJECT

 public:
  // Both are read through the "assets:" search path of QDir.
  static constexpr const char* kAppIcon = "assets:images/ico.png";
  static constexpr int kCardMaxWidth = 500;

  // Each attempt gets a flow of its own, which lives as long as the attempt, even when
  // the page goes away in the middle of it.
  using FlowFactory = std::function<std::unique_ptr<SignUpFlow>()>;

  explicit SignUpScreen(FlowFactory makeFlow, QWidget* parent = nullptr);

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
  void onSignUpPressed();
  // Tells the user how the attempt ended and gives the button back; may leave this page.
  void conclude(const SignUpOutcome& outcome);
  void openTerms();
  void openSignIn();
  void showSnackBar(const QString& message, bool isError = false);

  FlowFactory makeFlow_;
  SignUpForm form_;
  LanguageSelectorDropdown* languageSelector_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  std::map<SignUpForm::Field, TextField*> fields_;
  SignUpTermsRow* termsRow_ = nullptr;
  BusyButton* signUpButton_ = nullptr;
  QPushButton* signInLink_ = nullptr;
};
