/*
 * Fetches the day's repair figures and turns them, and the jobs listed with them, into text for
 * display. fetch waits for the service and hands the answer to read, which returns the default
 * figures unless the status and the list's type fit. A count or amount that does not read becomes
 * 0 on its own, whereas a malformed list discards the whole answer. amountText and entry are
 * independent formatters that need no RepairStats object.
 */
#include "screens/repairing/repair_stats.h"

#include <cmath>

#include <QDebug>
#include <QLocale>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/repairing/repair_form_rules.h"
#include "services/repairing/repairing_service.h"

namespace {

using Json = nlohmann::ordered_json;

QString shownText(const Json& record, const char* key, const QString& absent) {
  return json_values::optionalText(json_values::member(record, key)).value_or(absent);
}

// The two gaps differ: a value without text gives an empty day, while a text that is no date gives
// today. "2024-05-01" gives "01/05/24".
QString shortDay(const Json& value, const QDate& today) {
  const std::optional<QString> text = json_values::optionalText(value);
  if (!text) {
    return {};
  }
  return RepairFormRules::isoDay(*text).value_or(today).toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace

RepairStats RepairStats::read(const ApiResult& answer) {
  if (!answer.ok()) {
    qWarning().noquote() << "Stats Panel API Error:" << answer.error().message;
    return {};
  }
  const int status = answer.value().status;
  if (status != 200 && status != 201) {
    return {};
  }
  const Json& body = answer.value().body;
  const Json& recent = json_values::member(body, "recent");
  // A null list is let through, so the answer still counts for its two figures.
  if (!recent.is_null() && !recent.is_array()) {
    qWarning().noquote() << "Stats Panel API Error: \"recent\" is not a list";
    return {};
  }
  // Going through text lets 5 and "5" read alike, and a member without text reads as "0".
  const auto figure = [&body](const char* key) {
    return json_values::optionalText(json_values::member(body, key)).value_or(QStringLiteral("0"));
  };
  RepairStats stats;
  stats.todayCount = json_values::wholeNumberText(figure("todayCount")).value_or(0);
  stats.todayAmount = json_values::decimalText(figure("todayAmount")).value_or(0);
  // For a null list the default empty array stays, so callers can loop over recent without
  // checking its type.
  if (recent.is_array()) {
    stats.recent = recent;
  }
  return stats;
}

QCoro::Task<RepairStats> RepairStats::fetch(ApiService& api) {
  QCoro::Task<ApiResult> asking = RepairingService::getRepairingStats(api);
  const ApiResult answer = co_await asking;
  co_return read(answer);
}

QString RepairStats::amountText(double amount, const QString& symbol) {
  // A fixed locale keeps the commas the same in every app language.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  // 1234.5 rounds to 1235 and is shown as "1,235" before the symbol.
  return english.toString(static_cast<qint64>(std::round(amount))) + QLatin1Char(' ') + symbol;
}

// The amount is shown as stored, not through amountText, so "1500.50" keeps its decimals. Serial,
// days and amount are each wrapped by leftToRight, so their digits and slashes keep their order
// inside right-to-left text.
RepairStats::Entry RepairStats::entry(const Json& record, const QString& symbol, const QDate& today) {
  const QString separator = QStringLiteral("   |   ");
  const QString amount = shownText(record, "total_amount", QStringLiteral("0"));
  return {
      shownText(record, "name", QStringLiteral("No Name")),
      l10n::text("inv") + QStringLiteral(": ") + l10n::leftToRight(shownText(record, "serial", QStringLiteral("-"))),
      l10n::leftToRight(shortDay(json_values::member(record, "date"), today)) + separator + l10n::text("delivery") +
          QStringLiteral(": ") + l10n::leftToRight(shortDay(json_values::member(record, "due_date"), today)) +
          separator + l10n::text("table_amount") + QStringLiteral(": ") + l10n::leftToRight(amount) +
          QLatin1Char(' ') + symbol,
  };
}
