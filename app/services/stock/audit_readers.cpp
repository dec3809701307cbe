/*
 * Reads audit members by way of their text: the value is written out, parsed back, and a failed
 * parse becomes 0. money() builds on real() and then converts to minor units.
 */
#include "services/stock/audit_readers.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "services/stock/stock_readers.h"

namespace {

// Null becomes "0" for the number readers; text() checks for null itself, so that `absent` can
// take its place.
QString textForm(const nlohmann::ordered_json& value) {
  return value.is_null() ? QStringLiteral("0") : json_values::textForm(value);
}

}  // namespace

qint64 AuditReaders::money(const nlohmann::ordered_json& value) { return StockReaders::minorUnits(real(value)); }

double AuditReaders::real(const nlohmann::ordered_json& value) {
  return json_values::decimalText(textForm(value)).value_or(0);
}

qint64 AuditReaders::integer(const nlohmann::ordered_json& value) {
  return json_values::wholeNumberText(textForm(value)).value_or(0);
}

QString AuditReaders::text(const nlohmann::ordered_json& value, const QString& absent) {
  return value.is_null() ? absent : json_values::textForm(value);
}
