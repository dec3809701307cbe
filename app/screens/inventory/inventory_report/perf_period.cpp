/*
 * Maps period keys to chip names and date ranges, and writes ranges out as text. The ranges are
 * worked out on QDate values and turned into local midnights last, so clock changes cannot shift a
 * day. Both ends are days that belong to the range.
 */
#include "screens/inventory/inventory_report/perf_period.h"


#include "l10n/language_dates.h"
#include "l10n/localizer.h"

const QStringList& PerfPeriod::keys() {
  static const QStringList kKeys{QStringLiteral("7d"),  QStringLiteral("30d"),  QStringLiteral("month"),
                                 QStringLiteral("last_month"), QStringLiteral("90d"), QStringLiteral("year"),
                                 QStringLiteral("all"), QStringLiteral("custom")};
  return kKeys;
}

QString PerfPeriod::chipLabel(const QString& key) {
  if (key == QLatin1String("7d")) {
    return l10n::text("stk_period_7d");
  }
  if (key == QLatin1String("30d")) {
    return l10n::text("stk_period_30d");
  }
  if (key == QLatin1String("month")) {
    return l10n::text("this_month");
  }
  if (key == QLatin1String("last_month")) {
    return l10n::text("stk_period_last_month");
  }
  if (key == QLatin1String("90d")) {
    return l10n::text("stk_period_90d");
  }
  if (key == QLatin1String("year")) {
    return l10n::text("stk_period_year");
  }
  if (key == QLatin1String("all")) {
    return l10n::text("all_time");
  }
  // Reached by "custom" and by a key that matched nothing above.
  return l10n::text("stk_period_custom");
}

QDateTime PerfPeriod::midnight(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

std::optional<PerfRange> PerfPeriod::rangeOf(const QString& key, const QDate& today) {
  // Both ends count, hence 1 - days: for 7 on 10 March it adds -6 and runs from 4 March to 10
  // March, seven days.
  const auto lastDays = [&today](int days) -> PerfRange {
    return {midnight(today.addDays(1 - days)), midnight(today)};
  };
  if (key == QLatin1String("7d")) {
    return lastDays(7);
  }
  if (key == QLatin1String("30d")) {
    return lastDays(30);
  }
  if (key == QLatin1String("90d")) {
    return lastDays(90);
  }
  if (key == QLatin1String("month")) {
    return PerfRange{midnight(QDate(today.year(), today.month(), 1)), midnight(today)};
  }
  if (key == QLatin1String("last_month")) {
    // Going to the 1st before stepping back keeps the month right on days such as the 31st, and
    // January leads to December of the year before.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    // The 1st is already one day of the month, so a 28-day February adds 27 and ends on the 28th.
    return PerfRange{midnight(first), midnight(first.addDays(first.daysInMonth() - 1))};
  }
  if (key == QLatin1String("year")) {
    return PerfRange{midnight(QDate(today.year(), 1, 1)), midnight(today)};
  }
  if (key == QLatin1String("all")) {
    // An empty range is a real answer, the whole history, unlike the nullopt below, which means
    // there is no range to set.
    return PerfRange{};
  }
  return std::nullopt;
}

QString PerfPeriod::day(const QDate& day) {
  return LanguageDates::text(day, QStringLiteral("d MMM yyyy"));
}

QString PerfPeriod::label(const PerfRange& range) {
  // One missing side is enough for the all-time text, so both dates can be read below.
  if (!range.start || !range.end) {
    return l10n::text("all_time");
  }
  return day(range.start->date()) + QStringLiteral(" – ") + day(range.end->date());
}
