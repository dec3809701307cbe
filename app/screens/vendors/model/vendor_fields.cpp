/*
 * Reads vendor records leniently, turning missing members into an empty text or 0.
 */
#include "screens/vendors/model/vendor_fields.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/typed_money.h"

QString VendorFields::text(const Json& vendor, const char* key) {
  return json_values::textOrEmpty(json_values::member(vendor, key));
}

qint64 VendorFields::balance(const Json& vendor) {
  const std::optional<double> units = json_values::number(json_values::member(vendor, "current_balance"));
  // Both reading the number and converting it to minor units can fail; either way the balance
  // counts as 0.
  return units ? TypedMoney::fromUnits(*units).value_or(0) : 0;
}
