/*
 * Reads the total and the advance of a repair record as plain doubles, derives the balance and
 * formats such amounts with a currency.
 */
#include "services/receipts/repair_receipt_money.h"

#include <algorithm>
#include <cmath>

#include "core/json_values.h"

namespace {

double firstNumber(const nlohmann::ordered_json& record, const char* snake, const char* camel) {
  const std::optional<double> value = json_values::number(json_values::member(record, snake));
  // A snake_case value of 0 is still a number and wins; the camelCase key is read only when the
  // first gives no number.
  return value ? *value : json_values::number(json_values::member(record, camel)).value_or(0);
}

}  // namespace

RepairReceiptMoney RepairReceiptMoney::of(const nlohmann::ordered_json& record) {
  const double total = firstNumber(record, "total_amount", "totalAmount");
  const double advance = firstNumber(record, "advance_amount", "advanceAmount");
  // An advance of 600 on a total of 500 leaves 0, not -100.
  return {total, advance, std::max(total - advance, 0.0)};
}

QString RepairReceiptMoney::amount(double value, const QString& currency) {
  // Rounding on whole cents first settles the halves: 0.125 becomes 12.5, then 13, and prints as
  // "0.13".
  const double cents = std::round(value * 100);  // std::round rounds halves away from zero
  return QString::number(cents / 100, 'f', 2) + u' ' + currency;
}
