#pragma once

#include <QString>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

// What the owner types on the sign-up screen, the rules it must pass before an account
// is created, and the profile document made from it. Rules look at the text as typed
// (blanks count as filled, lengths before trimming); what is sent and stored is trimmed.
class SignUpForm {
 public:
  enum class Field { ShopName, ContactNumber, ShopAddress, Email, Password, Confirmation };
  static constexpr std::size_t kFieldCount = 6;
  static constexpr qsizetype kMinimumPasswordLength = 6;

  void setText(Field field, const QString& text);
  QString text(Field field) const;
  void setTermsAccepted(bool accepted);

  // Applies every rule and answers whether all held. The messages stay as they are
  // until the next validation, as the owner edits.
  bool validate();
  // The message of the rule the field broke at the last validation, in the current
  // language; empty when it broke none.
  QString message(Field field) const;
  QString termsMessage() const;

  // The credentials for the identity provider.
  QString email() const;
  QString password() const;
  // The whole profile document of a new owner; the server stamps "createdAt".
  nlohmann::ordered_json profileDocument() const;

 private:
  enum class Problem {
    ShopNameMissing,
    ContactNumberMissing,
    ShopAddressMissing,
    EmailMissing,
    PasswordMissing,
    PasswordTooShort,
    PasswordsDiffer,
    TermsNotAccepted
  };

  std::optional<Problem> check(Field field) const;
  static QString messageOf(std::optional<Problem> problem);
  std::string trimmed(Field field) const;

  std::array<QString, kFieldCount> texts_;
  bool termsAccepted_ = false;
  std::array<std::optional<Problem>, kFieldCount> problems_;
  std::optional<Problem> termsProblem_;
};
