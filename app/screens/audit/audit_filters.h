#pragma once

#include <optional>
#include <utility>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// What the audit looks at: a period, and optionally one staff member and one terminal.
// Dates of a custom period stay held when the range changes; they are sent only while
// the range is "custom".
class AuditFilters {
 public:
  // The fields a copy changes; what is not given keeps the current value. The two flags
  // empty the staff member or terminal whatever else is given.
  struct Changes {
    std::optional<QString> range = std::nullopt;
    std::optional<QDate> from = std::nullopt;
    std::optional<QDate> to = std::nullopt;
    std::optional<QString> staffId = std::nullopt;
    std::optional<QString> terminalId = std::nullopt;
    bool clearStaff = false;
    bool clearTerminal = false;
  };

  // "today", with no dates, staff member or terminal.
  AuditFilters() = default;

  const QString& range() const { return range_; }
  const std::optional<QDate>& from() const { return from_; }
  const std::optional<QDate>& to() const { return to_; }
  const std::optional<QString>& staffId() const { return staffId_; }
  const std::optional<QString>& terminalId() const { return terminalId_; }

  AuditFilters copyWith(const Changes& changes) const;

  // The query parameters of an audit read for the shop `tenant`, in this order: "user_id",
  // "range", "tz_offset_min" (the offset from UTC at `now`, in whole minutes, east
  // positive), "as_of" (the local date at `now`, for the ranges counted back from today,
  // so that a copy kept of an earlier day never answers for this one), "from" and "to"
  // (a custom period), "from_offset_min" and "to_offset_min" (the offsets at the midnight
  // that starts the period and at the one that ends it, in the zone of `now`, which differ
  // when the clocks change within it), "staff_id", "terminal_id". Every value is text.
  nlohmann::ordered_json toParams(const QString& tenant,
                                  const QDateTime& now = QDateTime::currentDateTime()) const;

  // "yyyy-MM-dd" of the date as held.
  static QString dayText(const QDate& date);

  // The first and last day of the period at `today`; none for a custom period without
  // its first day.
  std::optional<std::pair<QDate, QDate>> days(const QDate& today) const;

 private:
  QString range_ = QStringLiteral("today");
  std::optional<QDate> from_;
  std::optional<QDate> to_;
  std::optional<QString> staffId_;
  std::optional<QString> terminalId_;
};
