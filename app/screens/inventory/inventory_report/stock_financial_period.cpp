/*
 * Turns a period value or a quick preset into calendar dates, and periods and dates into the texts
 * shown and printed. Nothing here reads the clock: the moment is passed in, so one `now` gives the
 * same days in every call. The period values that compute their own days go through the presets,
 * which keeps the selector and the custom range's chips in agreement.
 */
#include "screens/inventory/inventory_report/stock_financial_period.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"

namespace {

const QString kYmd = QStringLiteral("yyyy-MM-dd");
const QString kPrintedDay = QStringLiteral("dd/MM/yyyy");

}  // namespace

const QStringList& StockFinancialPeriod::values() {
  static const QStringList all{kAllTime, kLast7Days, kLast30Days, kThisMonth, kCustomRange};
  return all;
}

QString StockFinancialPeriod::labelKey(const QString& value) {
  // Matched to values() by position: a period added, removed or moved there needs the same change
  // here, or labels shift and an index may pass the end.
  static const QStringList keys{QStringLiteral("all_time"), QStringLiteral("last_7_days"),
                                QStringLiteral("last_30_days"), QStringLiteral("this_month"),
                                QStringLiteral("custom_range")};
  const qsizetype index = values().indexOf(value);
  return index < 0 ? value : keys[index];
}

StockFinancialPeriod::Range StockFinancialPeriod::rangeOf(const QString& value, const QDateTime& now) {
  if (value == kLast7Days) {
    return presetRange(Preset::Last7Days, now);
  }
  if (value == kLast30Days) {
    return presetRange(Preset::Last30Days, now);
  }
  if (value == kThisMonth) {
    return presetRange(Preset::ThisMonth, now);
  }
  // An empty range means that the value sets no dates of its own, not that it covers no days.
  return {};
}

const QList<StockFinancialPeriod::Preset>& StockFinancialPeriod::presets() {
  static const QList<Preset> all{Preset::Today, Preset::Yesterday, Preset::Last7Days, Preset::ThisMonth,
                                 Preset::Last30Days};
  return all;
}

QString StockFinancialPeriod::presetKey(Preset preset) {
  switch (preset) {
    case Preset::Today:
      return QStringLiteral("today");
    case Preset::Yesterday:
      return QStringLiteral("yesterday");
    case Preset::Last7Days:
      return QStringLiteral("last_7_days");
    case Preset::ThisMonth:
      return QStringLiteral("this_month");
    case Preset::Last30Days:
      return QStringLiteral("last_30_days");
  }
  return {};
}

// For a `now` on 10 March 2024: yesterday is 9 to 9 March, the last 7 days 3 to 10 March, this
// month 1 to 10 March, the last 30 days 9 February to 10 March.
StockFinancialPeriod::Range StockFinancialPeriod::presetRange(Preset preset, const QDateTime& now) {
  const QDate today = now.date();
  switch (preset) {
    case Preset::Today:
      return {today, today};
    case Preset::Yesterday:
      return {daysBefore(now, 1), daysBefore(now, 1)};
    case Preset::Last7Days:
      return {daysBefore(now, 7), today};
    case Preset::ThisMonth:
      return {QDate(today.year(), today.month(), 1), today};
    case Preset::Last30Days:
      return {daysBefore(now, 30), today};
  }
  return {};
}

// Different presets can give equal ranges: on the first of a month "today" and "this month" are
// the same day, and only "today" is marked.
bool StockFinancialPeriod::presetShowsChosen(Preset preset, const Range& range, const QDateTime& now) {
  return (preset == Preset::Today || preset == Preset::Yesterday) && range == presetRange(preset, now);
}

QDate StockFinancialPeriod::daysBefore(const QDateTime& now, int days) {
  // On the calendar, not by 24-hour steps: a day of 23 or 25 hours on the way would
  // otherwise land on the wrong date near midnight.
  return now.date().addDays(-days);
}

QString StockFinancialPeriod::ymd(const std::optional<QDate>& day) {
  return day ? day->toString(kYmd) : QString();
}

std::optional<QDate> StockFinancialPeriod::readYmd(const QString& text) {
  const QDate day = QDate::fromString(text, kYmd);
  return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QString StockFinancialPeriod::subtitle(const QString& value, const QString& start, const QString& end) {
  QString text =
      l10n::text("executive_audit_period", QStringList{Localizer::instance().text(labelKey(value))});
  if (!start.isEmpty()) {
    // The dates keep their order in Arabic too.
    text += QStringLiteral(" (") + l10n::leftToRight(start + QStringLiteral(" \u2013 ") + end) + u')';
  }
  return text;
}

QString StockFinancialPeriod::printed(const QString& value, const QString& start, const QString& end) {
  if (!start.isEmpty() && !end.isEmpty()) {
    // A date that does not parse is printed as it came rather than dropped; "2024-03-05" becomes
    // "05/03/2024".
    const auto rewritten = [](const QString& day) {
      const std::optional<QDate> read = readYmd(day);
      return read ? read->toString(kPrintedDay) : day;
    };
    return rewritten(start) + QStringLiteral(" to ") + rewritten(end);
  }
  return value == kAllTime ? QStringLiteral("All Time (Complete History)") : QString();
}
