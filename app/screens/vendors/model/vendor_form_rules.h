#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The add-vendor form without its widgets: what its fields start with, the one check,
// and the record a new vendor is created with.
class VendorFormRules {
 public:
  using Json = nlohmann::ordered_json;

  struct Values {
    QString name;
    QString phone;
    QString address;
    QString openingBalance;
  };

  // A new vendor starts with an opening balance of "0"; a vendor opened for editing with
  // its record's texts ("0" for a record without an opening balance).
  static Values startingValues(const std::optional<Json>& vendor);
  // The translation key of the name's message; none for a name that is not blank.
  static std::optional<const char*> nameError(const QString& name);
  // The translation key of the opening balance's message: none for an empty text (no
  // balance) or an amount of 0 or more as the user's language writes it.
  static std::optional<const char*> openingBalanceError(const QString& text);
  // The creation body, in the backend's order: "user_id", "name", "contact_number",
  // "address", "opening_balance" (a number; 0 for an empty text).
  static Json creationBody(const QString& shopId, const Values& values);
};
