/*
 * Reads one column's cell out of a row, as display text or as a number for sorting; a formatter
 * replaces the text but has no effect on the number.
 */
#include "screens/audit/widgets/audit_column.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"

QString AuditColumn::text(const Row& row) const {
  if (format) {
    return format(row);
  }
  return json_values::textOrEmpty(json_values::member(row, key.toStdString().c_str()));
}

double AuditColumn::number(const Row& row) const {
  const Row& value = json_values::member(row, key.toStdString().c_str());
  if (value.is_number()) {
    return json_values::number(value).value_or(0);
  }
  return value.is_string() ? json_values::decimalText(QString::fromStdString(value.get<std::string>())).value_or(0) : 0;
}
