/*
 * Turns one sale of the backend's JSON into the texts a table row shows, and holds the rules for
 * its phone, date and sort key. of() fills the row once; the cell helpers then work on those
 * stored texts alone. The static helpers need no row.
 */
#include "screens/sales/register/sales_row.h"

#include <array>

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "services/receipts/receipt_dates.h"

namespace {

using Json = nlohmann::ordered_json;

using json_values::textOf;

}  // namespace

SalesRow SalesRow::of(const Json& sale) {
  const Json& amount = json_values::member(sale, "amount");
  // The amount stays text, so no rounding happens here; only an absent or null one becomes "0".
  return {.id = textOf(sale, "id"),
          .name = textOf(sale, "name"),
          .phone = json_values::textOrEmpty(json_values::firstPresent(sale, {"contact_number", "contact"})),
          .serial = textOf(sale, "serial"),
          .amount = amount.is_null() ? QStringLiteral("0") : json_values::textForm(amount),
          .paymentMethod = textOf(sale, "payment_method"),
          .date = displayDate(json_values::member(sale, "created_at")),
          .type = textOf(sale, "type"),
          .remarks = textOf(sale, "remarks")};
}

QString SalesRow::serialCell() const {
  return QStringLiteral("#") + (serial.isEmpty() ? QStringLiteral("----") : serial);
}

QString SalesRow::avatarLetter() const { return name.isEmpty() ? QStringLiteral("S") : name.left(1).toUpper(); }

bool SalesRow::isPrescription() const { return type.compare(u"prescription", Qt::CaseInsensitive) == 0; }

QString SalesRow::prescriptionLineKey() const {
  const bool advance = remarks.contains(u"ADV_PAID") || remarks.contains(u"Advance");
  return advance ? QStringLiteral("advance_cash") : QStringLiteral("balance_clear");
}

bool SalesRow::hasChatPhone() const { return !phone.isEmpty() && phone != u"N/A"; }

// Compares with '0' to '9' rather than asking QChar::isDigit(), which would also let through
// digits of other scripts. "0300-0000000" becomes "03000000000", 11 digits, and so "923000000000".
QString SalesRow::normalizePhone(const QString& phone) {
  QString digits;
  for (const QChar c : phone) {
    if (c >= u'0' && c <= u'9') {
      digits.append(c);
    }
  }
  // Looks at the phone as given, since the loop has already dropped the "+" from the digits.
  if (phone.startsWith(u'+')) {
    return digits;
  }
  if (digits.startsWith(u'0') && digits.size() == 11) {
    return QStringLiteral("92") + digits.mid(1);
  }
  return digits;
}

QUrl SalesRow::chatLink(const QString& phone) { return QUrl(QStringLiteral("https://wa.me/") + normalizePhone(phone)); }

QString SalesRow::displayDate(const Json& value) {
  const QString stored = json_values::textOrEmpty(value);
  if (stored.isEmpty() || stored.compare(u"null", Qt::CaseInsensitive) == 0) {
    return QStringLiteral("-");
  }
  return localDay(stored);
}

QString SalesRow::localDay(const QString& stored) {
  const QDateTime time = ReceiptDates::asWritten(stored);
  return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : stored;
}

// The order must match the table's data columns. Column 4 gives "date", while -1 or 6 gives
// "created_at"; the range check comes first because at() throws outside the array.
QString SalesRow::sortColumn(int column) {
  static const std::array<const char*, 6> kColumns{"name", "contact_number", "serial", "amount", "date", "type"};
  return column >= 0 && column < int(kColumns.size()) ? QString::fromLatin1(kColumns.at(std::size_t(column)))
                                                       : QStringLiteral("created_at");
}
