/*
 * Reads one shift record for display and printing. Each getter looks up its key when called and
 * puts a fallback in place of what is absent, so nothing is checked or cached on construction. The
 * two times go through _parseUtc, which settles the zone before parsing and hands back local time.
 */
#include "services/receipts/server_shift_row.h"

#include <utility>

#include <QRegularExpression>

#include "core/json_values.h"
#include "services/receipts/report_snapshot.h"

namespace {

using json_values::member;

const QString kDash = QStringLiteral("-");

// A time that names its own zone: "Z", an offset with "+", or one with "-" at the end.
bool namesZone(const QString& text) {
  // The colon and the end anchor keep the hyphens of the date itself from counting:
  // "2024-03-05T14:07:00" does not match, "2024-03-05T14:07:00-05:00" does.
  static const QRegularExpression minusOffset(QStringLiteral("-\\d\\d:\\d\\d$"));
  return text.endsWith(u'Z') || text.contains(u'+') || minusOffset.match(text).hasMatch();
}

}  // namespace

ServerShiftRow::ServerShiftRow(Json row) : row_(std::move(row)) {}

QString ServerShiftRow::number() const {
  const Json& number = json_values::firstPresent(row_, {"shift_number", "id"});
  return number.is_null() ? kDash : json_values::textForm(number);
}

// Compares with the exact string, so an absent status or another spelling counts as not closed.
bool ServerShiftRow::isClosed() const { return member(row_, "status") == Json("closed"); }

std::optional<QDateTime> ServerShiftRow::openedAt() const { return _parseUtc(member(row_, "opened_at")); }

std::optional<QDateTime> ServerShiftRow::closedAt() const { return _parseUtc(member(row_, "closed_at")); }

QString ServerShiftRow::openedBy() const { return textOrDash("opened_by"); }

QString ServerShiftRow::closedBy() const { return textOrDash("closed_by"); }

qint64 ServerShiftRow::amount(const char* key) const { return ReportSnapshot::minorUnits(member(row_, key)); }

QString ServerShiftRow::notes() const { return json_values::textOrEmpty(member(row_, "notes")); }

QString ServerShiftRow::textOrDash(const char* key) const {
  return json_values::optionalText(member(row_, key)).value_or(kDash);
}

std::optional<QDateTime> ServerShiftRow::_parseUtc(const Json& value) {
  if (value.is_null()) {
    return std::nullopt;
  }
  QString text = json_values::textForm(value).trimmed();
  if (text.isEmpty()) {
    return std::nullopt;
  }
  // "2024-03-05 14:07:00" becomes "2024-03-05T14:07:00Z". Without the added "Z" Qt would take the
  // text for local time and the conversion at the end would shift nothing.
  if (!namesZone(text)) {
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0) {
      text[blank] = u'T';
    }
    text += u'Z';
  }
  const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!moment.isValid()) {
    return std::nullopt;
  }
  return moment.toLocalTime();
}
