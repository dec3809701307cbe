/*
 * Holds the audit's filter choice as a value and turns it into query parameters. copyWith()
 * derives a changed copy and leaves the original alone; toParams() combines the held fields with
 * one moment, `now`, from which it takes the local date, the zone and the offsets. days() resolves
 * the named range to a first and last day, which toParams() needs for the offsets at the period's
 * edges.
 */
#include "screens/audit/audit_filters.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text) { return text.toStdString(); }

// "custom" is left out because its dates are fixed, so its answer does not depend on the day of
// asking. A new range relative to today needs an entry both here and in days().
bool countsBackFromToday(const QString& range) {
  return range == QLatin1String("today") || range == QLatin1String("yesterday") || range == QLatin1String("last7") ||
         range == QLatin1String("month");
}

// The offset from UTC in whole minutes at the start of `day` in the zone of `now`; integer
// division truncates toward zero, as whole minutes of a half-hour zone must.
std::string offsetAtMidnight(const QDate& day, const QDateTime& now) {
  return std::to_string(QDateTime(day, QTime(0, 0), now.timeZone()).offsetFromUtc() / 60);
}

}  // namespace

AuditFilters AuditFilters::copyWith(const Changes& changes) const {
  AuditFilters copy = *this;
  copy.range_ = changes.range.value_or(range_);
  if (changes.from) {
    copy.from_ = changes.from;
  }
  if (changes.to) {
    copy.to_ = changes.to;
  }
  if (changes.staffId) {
    copy.staffId_ = changes.staffId;
  }
  if (changes.terminalId) {
    copy.terminalId_ = changes.terminalId;
  }
  // The flags are applied after the new values, so a change that gives a staff member and also
  // sets clearStaff ends with none.
  if (changes.clearStaff) {
    copy.staffId_.reset();
  }
  if (changes.clearTerminal) {
    copy.terminalId_.reset();
  }
  return copy;
}

Json AuditFilters::toParams(const QString& tenant, const QDateTime& now) const {
  Json params = Json::object();
  params["user_id"] = utf8(tenant);
  params["range"] = utf8(range_);
  // Integer division truncates toward zero, as whole minutes of a half-hour zone must.
  params["tz_offset_min"] = std::to_string(now.offsetFromUtc() / 60);
  if (countsBackFromToday(range_)) {
    params["as_of"] = utf8(dayText(now.date()));
  }
  const bool custom = range_ == QLatin1String("custom");
  if (custom && from_) {
    params["from"] = utf8(dayText(*from_));
  }
  if (custom && to_) {
    params["to"] = utf8(dayText(*to_));
  }
  // The last day is inclusive, so the period ends at the midnight after it. If a zone goes from
  // UTC+1 to UTC+2 during the last day, the offsets are 60 and 120.
  if (const std::optional<std::pair<QDate, QDate>> period = days(now.date())) {
    params["from_offset_min"] = offsetAtMidnight(period->first, now);
    params["to_offset_min"] = offsetAtMidnight(period->second.addDays(1), now);
  }
  if (staffId_) {
    params["staff_id"] = utf8(*staffId_);
  }
  if (terminalId_) {
    params["terminal_id"] = utf8(*terminalId_);
  }
  return params;
}

QString AuditFilters::dayText(const QDate& date) { return date.toString(Qt::ISODate).left(10); }

std::optional<std::pair<QDate, QDate>> AuditFilters::days(const QDate& today) const {
  if (range_ == u"today") {
    return std::pair{today, today};
  }
  if (range_ == u"yesterday") {
    return std::pair{today.addDays(-1), today.addDays(-1)};
  }
  if (range_ == u"last7") {
    // Seven days with today included: on the 10th, the period runs from the 4th to the 10th.
    return std::pair{today.addDays(-6), today};
  }
  if (range_ == u"month") {
    return std::pair{QDate(today.year(), today.month(), 1), today};
  }
  // A custom period without a last day covers its first day alone.
  if (range_ == u"custom" && from_) {
    return std::pair{*from_, to_.value_or(*from_)};
  }
  return std::nullopt;
}
