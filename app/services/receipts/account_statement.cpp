/*
 * Reads a JSON list in one pass into printable lines and two running sums, one for money in and
 * one for money out. The first record of the wrong shape ends the reading with a message that
 * gives its position, counted from one, and no partial statement is returned. An amount that
 * cannot be read does not end it: that record stays as a line worth 0.
 */
#include "services/receipts/account_statement.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "services/receipts/receipt_dates.h"

namespace {

using Json = nlohmann::ordered_json;

// A text field of a record: nothing when absent or null, a failure when it holds
// something else.
Result<std::optional<QString>, QString> textField(const Json& record, const char* key) {
  // Two levels of outcome: the Result tells whether the field was acceptable, the optional inside
  // it whether there was any text.
  const Json& value = json_values::member(record, key);
  if (value.is_null()) {
    return std::optional<QString>();
  }
  if (!value.is_string()) {
    return QStringLiteral("\"%1\" is not text").arg(QLatin1String(key));
  }
  return std::optional<QString>(QString::fromStdString(value.get<std::string>()));
}

}  // namespace

qint64 AccountStatement::minorUnits(const Json& amount) {
  if (amount.is_null()) {
    return 0;
  }
  const QString text = json_values::textForm(amount).trimmed();
  // Whole numbers avoid floating point, so "1250" gives exactly 125000. One outside the bound goes
  // on to the decimal path, where a refused value becomes 0.
  if (const std::optional<qint64> whole = json_values::wholeNumberText(text);
      whole && *whole <= TypedMoney::kMostMinorUnits && *whole >= -TypedMoney::kMostMinorUnits) {
    return *whole * 100;
  }
  const std::optional<double> units = json_values::decimalText(text);
  return units ? TypedMoney::fromUnits(*units).value_or(0) : 0;
}

std::optional<QString> AccountStatement::dateOf(const Json& record) {
  const Json& created = json_values::member(record, "created_at");
  if (created.is_string()) {
    const QDateTime moment = ReceiptDates::asWritten(QString::fromStdString(created.get<std::string>()));
    if (moment.isValid()) {
      // The day is taken after the change to local time, so 22:30 UTC on 4 March prints as 05/03
      // at UTC+5.
      return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
    }
  }
  return std::nullopt;
}

Result<AccountStatement, QString> AccountStatement::read(const Json& records) {
  AccountStatement statement;
  if (!records.is_array()) {
    return QStringLiteral("the records are not a list");
  }
  statement.lines_.reserve(static_cast<qsizetype>(records.size()));
  qsizetype index = 0;
  for (const Json& record : records) {
    ++index;
    const auto where = [index] { return QStringLiteral("record %1: ").arg(index); };
    if (!record.is_object()) {
      return where() + QStringLiteral("not a map");
    }
    Line line;
    // Letter case does not matter here. Whatever is not an expense, a missing type included, is
    // treated as a sale and counts as inflow.
    line.expense = json_values::textOrEmpty(json_values::member(record, "type")).toLower() == u"expense";
    // The sign is kept, so an expense of -500 lowers the outflow instead of raising the inflow.
    line.amount = minorUnits(json_values::member(record, "amount"));
    if (const std::optional<QString> date = dateOf(record)) {
      line.date = *date;
    } else {
      // "date" is looked at only now, so one that is not text does no harm beside a usable
      // "created_at".
      const auto stored = textField(record, "date");
      if (!stored) {
        return where() + stored.error();
      }
      line.date = stored->value_or(QStringLiteral("-"));
    }
    const auto serial = textField(record, "serial");
    const auto described = textField(record, line.expense ? "remarks" : "name");
    // Read only for its check: the field that is not printed must still be text or absent.
    const auto other = textField(record, line.expense ? "name" : "remarks");
    for (const auto* field : {&serial, &described, &other}) {
      if (!*field) {
        return where() + field->error();
      }
    }
    line.serial = serial->value_or(QStringLiteral("-"));
    line.description = described->value_or(line.expense ? QStringLiteral("Shop Expense") : QStringLiteral("Sale Record"));
    line.voucherType = line.expense ? QStringLiteral("EXPENSE")
                                    : json_values::textOrEmpty(json_values::member(record, "type")).toUpper();
    (line.expense ? statement.outflow_ : statement.inflow_) += line.amount;
    statement.lines_.append(std::move(line));
  }
  return statement;
}
