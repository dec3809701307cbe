#include "screens/audit/audit_filters.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text) { return text.toStdString(); }

bool countsBackFromToday(const QString& range) {
  return range == QLatin1String("today") || range == QLatin1String("yesterday") || range == QLatin1String("last7") ||
         range == QLatin1String("month");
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
  if (staffId_) {
    params["staff_id"] = utf8(*staffId_);
  }
  if (terminalId_) {
    params["terminal_id"] = utf8(*terminalId_);
  }
  return params;
}

QString AuditFilters::dayText(const QDate& date) { return date.toString(Qt::ISODate).left(10); }
