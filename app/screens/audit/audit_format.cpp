/*
 * Turns values from the backend's audit answers into display text, falling back to 0, "-" or a
 * label where a value is missing or of the wrong kind. Amounts and dates are marked left to right
 * last, around the finished text. Only the currency and the zone are held; the name and list
 * helpers are static and work from their arguments alone.
 */
#include "screens/audit/audit_format.h"

#include <optional>

#include <QDateTime>
#include <QLocale>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

// "#,##0" in the machine's regional conventions as at the first amount written.
const NumberPattern& wholeUnits() {
  static const NumberPattern pattern(QLocale::system(), 0, 0);
  return pattern;
}

bool isOwnerRole(const nlohmann::ordered_json& row, const char* key) {
  return json_values::textOrEmpty(json_values::member(row, key)) == QLatin1String("owner");
}

}  // namespace

AuditFormat::AuditFormat(QString currency, QTimeZone zone) : currency_(std::move(currency)), zone_(std::move(zone)) {}

double AuditFormat::number(const Json& value) { return json_values::number(value).value_or(0); }

QString AuditFormat::money(const Json& value) const {
  return l10n::leftToRight(currency_ + QLatin1Char(' ') + wholeUnits().format(number(value)));
}

QString AuditFormat::date(const Json& value) const {
  const std::optional<QDateTime> parsed = IsoDateTime::parse(json_values::textOrEmpty(value).trimmed());
  if (!parsed) {
    return QStringLiteral("-");
  }
  // A time with a zone comes back in UTC; one without is the shop's wall-clock time as written.
  const QDateTime shown = parsed->timeSpec() == Qt::LocalTime ? *parsed : parsed->toTimeZone(zone_);
  // The C locale keeps English month names and AM/PM whatever the machine's language. With a zone
  // at UTC+2, 14:05 UTC is shown as 04:05 PM.
  return l10n::leftToRight(QLocale::c().toString(shown, QStringLiteral("dd MMM yy  hh:mm AP")));
}

QString AuditFormat::staffName(const Json& row) {
  const QString name = json_values::textOrEmpty(json_values::member(row, "actor_name")).trimmed();
  // The owner tests come before the empty-name test, so an owner's row without a name still gets
  // the owner's label. The role is looked for under two keys, and either one is enough.
  if (isOwnerRole(row, "role") || isOwnerRole(row, "actor_role") || name.contains(QLatin1Char('@'))) {
    return l10n::text("pos_role_owner");
  }
  return name.isEmpty() ? l10n::text("pos_audit_unattributed") : name;
}

QString AuditFormat::personName(const Json& value) {
  const QString name = json_values::textOrEmpty(value).trimmed();
  if (name.isEmpty()) {
    return QStringLiteral("-");
  }
  // There is no role to consult here, so the "@" alone decides.
  return name.contains(QLatin1Char('@')) ? l10n::text("pos_role_owner") : name;
}

AuditFormat::Json AuditFormat::list(const Json& answer, const char* key) {
  Json rows = Json::array();
  const Json& items = json_values::member(answer, key);
  if (!items.is_array()) {
    return rows;
  }
  for (const Json& item : items) {
    // Items that are not objects are dropped, so callers can read members from each row; positions
    // may therefore differ from those in the answer.
    if (item.is_object()) {
      rows.push_back(item);
    }
  }
  return rows;
}
