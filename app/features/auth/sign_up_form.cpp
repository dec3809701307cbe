/*
 * Stores the sign-up input and turns it into problem codes, messages and the data to send.
 * validate() runs check() on each field and keeps the resulting codes; message() and
 * termsMessage() translate the kept codes when asked. email(), password() and profileDocument()
 * read the texts without looking at the codes, so a caller has to run validate() first and stop
 * when it returns false.
 */
#include "features/auth/sign_up_form.h"

#include "cloud_firestore/firestore.h"
#include "l10n/localizer.h"

namespace {

// The enumerators count from 0 and serve as indexes into texts_ and problems_, so kFieldCount must
// grow with Field, or a new field would index past the end of both arrays.
std::size_t indexOf(SignUpForm::Field field) { return static_cast<std::size_t>(field); }

}  // namespace

void SignUpForm::setText(Field field, const QString& text) { texts_[indexOf(field)] = text; }

QString SignUpForm::text(Field field) const { return texts_[indexOf(field)]; }

void SignUpForm::setTermsAccepted(bool accepted) { termsAccepted_ = accepted; }

bool SignUpForm::validate() {
  bool valid = true;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // The check runs before its result is combined into valid, so a failure in one field doesn't
    // keep the later ones from getting a message of their own.
    problems_[i] = check(static_cast<Field>(i));
    valid = valid && !problems_[i];
  }
  termsProblem_ = termsAccepted_ ? std::nullopt : std::optional(Problem::TermsNotAccepted);
  return valid && !termsProblem_;
}

QString SignUpForm::message(Field field) const { return messageOf(problems_[indexOf(field)]); }

QString SignUpForm::termsMessage() const { return messageOf(termsProblem_); }

QString SignUpForm::email() const { return text(Field::Email).trimmed(); }

QString SignUpForm::password() const { return text(Field::Password).trimmed(); }

nlohmann::ordered_json SignUpForm::profileDocument() const {
  return {{"email", trimmed(Field::Email)},
          {"role", "user"},
          {"shopName", trimmed(Field::ShopName)},
          {"shopContactNumber", trimmed(Field::ContactNumber)},
          {"shopAddress", trimmed(Field::ShopAddress)},
          {"createdAt", plugins::Firestore::serverTimestamp()}};
}

std::optional<SignUpForm::Problem> SignUpForm::check(Field field) const {
  const QString& value = texts_[indexOf(field)];
  switch (field) {
    case Field::ShopName:
      return value.isEmpty() ? std::optional(Problem::ShopNameMissing) : std::nullopt;
    case Field::ContactNumber:
      return value.isEmpty() ? std::optional(Problem::ContactNumberMissing) : std::nullopt;
    case Field::ShopAddress:
      return value.isEmpty() ? std::optional(Problem::ShopAddressMissing) : std::nullopt;
    case Field::Email:
      return value.isEmpty() ? std::optional(Problem::EmailMissing) : std::nullopt;
    case Field::Password:
      // Emptiness is tested before length, so an empty password is reported as missing and not as
      // too short. With a minimum of 6, "abcde" has size 5 and fails, while "abcdef" passes.
      if (value.isEmpty()) {
        return Problem::PasswordMissing;
      }
      return value.size() < kMinimumPasswordLength ? std::optional(Problem::PasswordTooShort) : std::nullopt;
    case Field::Confirmation:
      // An empty confirmation equals an empty password and passes here; the Password field then
      // carries the problem.
      return value != text(Field::Password) ? std::optional(Problem::PasswordsDiffer) : std::nullopt;
  }
  return std::nullopt;
}

QString SignUpForm::messageOf(std::optional<Problem> problem) {
  if (!problem) {
    return {};
  }
  switch (*problem) {
    case Problem::ShopNameMissing:
      return l10n::text("please_enter_shop_name");
    case Problem::ContactNumberMissing:
      return l10n::text("please_enter_contact_number");
    case Problem::ShopAddressMissing:
      return l10n::text("please_enter_shop_address");
    case Problem::EmailMissing:
      return l10n::text("please_enter_email");
    case Problem::PasswordMissing:
      return l10n::text("please_enter_password");
    case Problem::PasswordTooShort:
      return l10n::text("password_min_length");
    case Problem::PasswordsDiffer:
      return l10n::text("passwords_do_not_match");
    case Problem::TermsNotAccepted:
      return l10n::text("must_accept_terms");
  }
  return {};
}

std::string SignUpForm::trimmed(Field field) const { return text(field).trimmed().toStdString(); }
