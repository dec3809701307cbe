/*
 * Turns one JSON entry from the backend into a LedgerLine, replacing absent or unusable fields
 * with defaults so that a single bad field does not cost the whole row.
 */
#include "screens/vendors/ledger/ledger_line.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/typed_money.h"

namespace {

// An amount in currency units, as a number or numeric text, in minor units; 0 for what
// does not read.
qint64 minorUnitsOf(const nlohmann::ordered_json& amount) {
  // Either step can fail, reading the number or converting it to minor units, and both end in 0.
  const std::optional<double> units = json_values::number(amount);
  return units ? TypedMoney::fromUnits(*units).value_or(0) : 0;
}

}  // namespace

LedgerLine LedgerLine::of(const nlohmann::ordered_json& entry) {
  using json_values::member;
  LedgerLine line;
  const nlohmann::ordered_json& id = member(entry, "id");
  // A numeric id is left out rather than converted; VendorLedgerController::deleteEntry() refuses
  // a line without an id.
  if (id.is_string()) {
    line.id = QString::fromStdString(id.get<std::string>());
  }
  line.type = json_values::textOrEmpty(member(entry, "transaction_type"));
  line.purchase = line.type == QLatin1String("Purchase");
  line.amount = minorUnitsOf(member(entry, "amount"));
  line.amountText = json_values::optionalText(member(entry, "amount")).value_or(QStringLiteral("0"));
  line.trackingId = json_values::textOrEmpty(member(entry, "tracking_id"));
  line.description = json_values::textOrEmpty(member(entry, "description"));
  line.serial = json_values::textOrEmpty(member(entry, "serial"));
  line.date = json_values::optionalText(member(entry, "date"));
  return line;
}
