#pragma once

#include <initializer_list>
#include <utility>

#include <QStringList>

#include "features/auth/sign_up_form.h"

// The sign-up form's fields in their order on the page, and what a test types into them:
// shop name, contact number, address, e-mail, password, confirmation.
using SignUpTexts = QStringList;

inline constexpr SignUpForm::Field kSignUpFields[] = {
    SignUpForm::Field::ShopName, SignUpForm::Field::ContactNumber, SignUpForm::Field::ShopAddress,
    SignUpForm::Field::Email,    SignUpForm::Field::Password,      SignUpForm::Field::Confirmation};

// `texts` with the given fields changed.
inline SignUpTexts changedTexts(SignUpTexts texts,
                                std::initializer_list<std::pair<SignUpForm::Field, QString>> changes) {
  for (const auto& [field, text] : changes) {
    texts[static_cast<qsizetype>(field)] = text;
  }
  return texts;
}
