#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The stretch of time a performance report covers: from the start's day to the end's day,
// both at local midnight; none on both sides is the whole history.
struct PerfRange {
  std::optional<QDateTime> start{};
  std::optional<QDateTime> end{};

  bool operator==(const PerfRange&) const = default;
};

// The report's periods by key, counted in calendar days so that a week across a
// daylight-saving change still holds seven days: "7d" is today and the six days before.
class PerfPeriod {
 public:
  // In the order of the chips.
  static const QStringList& keys();
  // The chip's translated name.
  static QString chipLabel(const QString& key);
  // The range of `key` on `today`; none for "custom" and keys it does not know, whose
  // range stays as it was.
  static std::optional<PerfRange> rangeOf(const QString& key, const QDate& today);
  // The day's local midnight.
  static QDateTime midnight(const QDate& day);
  // "all_time" without a start or an end, else both days in the language's "d MMM yyyy"
  // joined by " – ".
  static QString label(const PerfRange& range);
  // A day in the language's "d MMM yyyy".
  static QString day(const QDate& day);
};
