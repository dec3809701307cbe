/*
 * Holds the vendor form's logic: starting texts, checks that return a translation key or nothing,
 * and the body to send. The checks belong before creationBody, which reports no errors itself.
 */
#include "screens/vendors/model/vendor_form_rules.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "screens/vendors/model/vendor_fields.h"

VendorFormRules::Values VendorFormRules::startingValues(const std::optional<Json>& vendor) {
  if (!vendor) {
    return {.name = {}, .phone = {}, .address = {}, .openingBalance = QStringLiteral("0")};
  }
  const QString opening = VendorFields::text(*vendor, "opening_balance");
  return {.name = VendorFields::text(*vendor, "name"),
          .phone = VendorFields::text(*vendor, "contact_number"),
          .address = VendorFields::text(*vendor, "address"),
          .openingBalance = opening.isEmpty() ? QStringLiteral("0") : opening};
}

std::optional<const char*> VendorFormRules::nameError(const QString& name) {
  if (name.trimmed().isEmpty()) {
    return "please_enter_vendor_name";
  }
  return std::nullopt;
}

std::optional<const char*> VendorFormRules::openingBalanceError(const QString& text) {
  if (text.trimmed().isEmpty()) {
    return std::nullopt;
  }
  // An amount that reads well but is negative gets the same message as one that cannot be read.
  const std::optional<qint64> amount = TypedMoney::read(text.trimmed());
  return amount && *amount >= 0 ? std::nullopt : std::optional("amount_unreadable");
}

// An unreadable opening balance would go out as 0 here, so openingBalanceError has to have passed
// first. In a language with a decimal point, "12.50" is read as 1250 and sent as 12.5.
VendorFormRules::Json VendorFormRules::creationBody(const QString& shopId, const Values& values) {
  // Money goes out in currency units, read exactly from the hundredths typed.
  const qint64 opening = TypedMoney::read(values.openingBalance.trimmed()).value_or(0);
  return Json{{"user_id", shopId.toStdString()},
              {"name", values.name.trimmed().toStdString()},
              {"contact_number", values.phone.trimmed().toStdString()},
              {"address", values.address.trimmed().toStdString()},
              {"opening_balance", TypedMoney::units(opening)}};
}
