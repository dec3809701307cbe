/*
 * Reads amounts leniently from JSON numbers or texts and writes them back for records and input
 * fields.
 */
#include "screens/customers/model/money.h"

#include <cmath>

#include "core/json_values.h"
#include "l10n/typed_money.h"

double Money::parse(const nlohmann::ordered_json& value) { return tryParse(value).value_or(0); }

std::optional<double> Money::tryParse(const nlohmann::ordered_json& value) {
  if (value.is_number()) {
    return value.get<double>();
  }
  if (value.is_null()) {
    return std::nullopt;
  }
  // Every comma goes, wherever it stands, so "1,5" reads as 15.
  return json_values::decimalText(json_values::textForm(value).remove(QLatin1Char(',')));
}

std::optional<qint64> Money::minorUnits(const nlohmann::ordered_json& value) {
  const std::optional<double> amount = tryParse(value);
  return amount ? TypedMoney::fromUnits(*amount) : std::nullopt;
}

nlohmann::ordered_json Money::stored(qint64 minorUnits) {
  // 150000 minor units are stored as the integer 1500, without a fraction.
  if (minorUnits % 100 == 0) {
    return minorUnits / 100;
  }
  return TypedMoney::units(minorUnits);
}

QString Money::fmt(double amount) {
  // Adding 0 turns a negative zero into zero, which is written "0".
  const double shown = amount + 0.0;
  // Only an exactly whole amount loses its decimals: 1499.999 is written "1500.00".
  return QString::number(shown, 'f', shown == std::round(shown) ? 0 : 2);
}
