#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The periods of the stock financial report and the quick presets of its custom range:
// the value the report keeps, the label the user sees, and the days each covers as the
// clock tells the moment. Days are counted on the calendar, so a week across a change of
// summer time is still seven dates back, whatever the hour.
class StockFinancialPeriod {
 public:
  using Clock = std::function<QDateTime()>;

  static inline const QString kAllTime = QStringLiteral("All Time");
  static inline const QString kLast7Days = QStringLiteral("Last 7 Days");
  static inline const QString kLast30Days = QStringLiteral("Last 30 Days");
  static inline const QString kThisMonth = QStringLiteral("This Month");
  static inline const QString kCustomRange = QStringLiteral("Custom Range");

  // The custom range dialog's chips, in their order.
  enum class Preset { Today, Yesterday, Last7Days, ThisMonth, Last30Days };

  struct Range {
    std::optional<QDate> start;
    std::optional<QDate> end;
    bool operator==(const Range&) const = default;
  };

  // The five period values in the selector's order.
  static const QStringList& values();
  // The translation key of a period value; the value itself for one it does not know.
  static QString labelKey(const QString& value);
  // The days of a period that computes its own: none for "All Time", "Custom Range" and
  // any other value.
  static Range rangeOf(const QString& value, const QDateTime& now);

  static const QList<Preset>& presets();
  static QString presetKey(Preset preset);
  static Range presetRange(Preset preset, const QDateTime& now);
  // Only "today" and "yesterday" show as chosen, when both dates are theirs.
  static bool presetShowsChosen(Preset preset, const Range& range, const QDateTime& now);

  // `now`'s calendar date moved back `days` days.
  static QDate daysBefore(const QDateTime& now, int days);
  // "yyyy-MM-dd"; empty for no date.
  static QString ymd(const std::optional<QDate>& day);
  // A "yyyy-MM-dd" text as a date; none for an empty text or one that does not parse.
  static std::optional<QDate> readYmd(const QString& text);

  // The report's subtitle: the period's label, then " (start – end)" when a start is set.
  static QString subtitle(const QString& value, const QString& start, const QString& end);
  // The printed document's period: both dates as "dd/MM/yyyy" joined by " to " when both
  // are set; "All Time (Complete History)" for "All Time" without them; else empty.
  static QString printed(const QString& value, const QString& start, const QString& end);
};
