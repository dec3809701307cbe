/*
 * Turns one dead letter's JSON into the texts the staff read. fromLetter() takes the path out of
 * the stored endpoint, kindOf() looks for a worded name for it, and reasonOf() joins the server's
 * status and reason.
 */
#include "screens/dashboard/refused_record.h"

#include <QDateTime>
#include <QUrl>

#include "core/json_values.h"
#include "l10n/localizer.h"

namespace {

using Json = RefusedRecord::Json;
using json_values::member;
using json_values::textOrEmpty;

struct Kind {
  const char* path;
  const char* key;
};

// The kinds of record the outbox keeps, by the path they are written to; a longer path
// before the shorter one it starts with.
constexpr Kind kKinds[] = {
    {"/api/vendors/ledger", "refused_kind_vendor_ledger"},
    {"/api/prescriptions", "refused_kind_order"},
    {"/api/sales", "refused_kind_sale"},
    {"/api/repairing", "refused_kind_repair"},
    {"/api/inventory/frames", "refused_kind_frame"},
    {"/api/inventory/contact-lenses", "refused_kind_contact_lens"},
    {"/api/inventory/lens", "refused_kind_lens"},
    {"/api/inventory/products", "refused_kind_product"},
    {"/api/pos/shifts/cash-movement", "refused_kind_cash_movement"},
    {"/api/pos/shifts/open", "refused_kind_shift_open"},
    {"/api/pos/shifts/close", "refused_kind_shift_close"},
};

// Matches whole path segments: "/api/sales/17" is a sale, while "/api/salesmen" is not and comes
// back unchanged. The first match wins.
QString kindOf(const QString& path) {
  for (const Kind& kind : kKinds) {
    const QLatin1String prefix(kind.path);
    if (path == prefix || path.startsWith(prefix + QLatin1Char('/'))) {
      return l10n::text(kind.key);
    }
  }
  return path;
}

// A status of 409 with the reason "Duplicate" gives "409 · Duplicate". A blank reason is replaced
// before joining, so a status never stands alone.
QString reasonOf(const Json& letter) {
  const QString reason = textOrEmpty(member(letter, "reason")).trimmed();
  const QString said = reason.isEmpty() ? l10n::text("refused_no_reason") : reason;
  const QString status = textOrEmpty(member(letter, "statusCode"));
  return status.isEmpty() ? said : status + QStringLiteral(" · ") + said;
}

}  // namespace

RefusedRecord RefusedRecord::fromLetter(const Json& letter, const QLocale& locale) {
  RefusedRecord record;
  // Only the path is kept, because a host or a query such as "?page=2" would stop kindOf() from
  // matching.
  const QString path = QUrl(textOrEmpty(member(letter, "endpoint"))).path();
  // A text the outbox could not read names no request; its own text says what it was.
  record.what = path.isEmpty() ? textOrEmpty(member(letter, "raw")) : kindOf(path);
  // trimmed() drops the joining space when the method or the path is empty.
  record.request = QStringList{textOrEmpty(member(letter, "method")).toUpper(), path}.join(QLatin1Char(' ')).trimmed();
  const Json& failedAt = member(letter, "failedAt");
  if (failedAt.is_number()) {
    // The number is read as milliseconds since 1970 in UTC and shown in local time. Without a
    // number, the field stays empty and the list leaves it out.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(failedAt.get<qint64>());
    record.when = l10n::text("refused_on", {locale.toString(moment, QLocale::ShortFormat)});
  }
  record.reason = reasonOf(letter);
  return record;
}
