/*
 * Builds the customer and order wording of a receipt from one record, each method reading its own
 * fields and keeping nothing between calls. The booking line goes through the translations,
 * whereas the gender line and the fulfilment mode use fixed English words.
 */
#include "services/receipts/order_receipt_texts.h"

#include <QDateTime>
#include <QLocale>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/receipts/receipt_dates.h"

namespace {

using Json = OrderReceiptTexts::Json;

using json_values::textOf;

// "dd MMM yyyy" in English month names whatever the language, as the rest of the date lines.
QString birthDay(const QString& stored) {
  const QDateTime day = ReceiptDates::asWritten(stored);
  return day.isValid() ? QLocale::c().toString(day.date(), QStringLiteral("dd MMM yyyy")) : stored;
}

}  // namespace

QString OrderReceiptTexts::genderLine(const Json& record) {
  QString line =
      json_values::optionalText(json_values::member(record, "gender")).value_or(QStringLiteral("Not specified"));
  // Age 40 and a birth date of 5 March 1990 add " / 40 Yrs" and, on the next line, "(05 Mar
  // 1990)". Either part is left out when its field is empty.
  if (const QString age = textOf(record, "age"); !age.isEmpty()) {
    line += QStringLiteral(" / ") + l10n::leftToRight(age + QStringLiteral(" Yrs"));
  }
  if (const QString dob = textOf(record, "dob"); !dob.isEmpty()) {
    line += QStringLiteral(" \n(") + l10n::leftToRight(birthDay(dob)) + u')';
  }
  return line;
}

QString OrderReceiptTexts::contact(const Json& record) {
  const QString contact = textOf(record, "contact_number");
  return contact.isEmpty() ? textOf(record, "whatsapp_number") : contact;
}

std::optional<QString> OrderReceiptTexts::bookedBy(const Json& record) {
  const QString name = textOf(record, "created_by_name");
  // Blankness is tested on a trimmed copy, but the name is printed as stored.
  if (name.trimmed().isEmpty()) {
    return std::nullopt;
  }
  // An "@" anywhere in the name is enough for it to count as an address.
  const QString who = name.contains(u'@') ? l10n::text("pos_role_owner") : name;
  return l10n::text("pos_booked_by", QMap<QString, QString>{{QStringLiteral("name"), who}});
}

QString OrderReceiptTexts::fulfillmentMode(const Json& record) {
  return json_values::optionalText(json_values::member(record, "fulfillment_mode"))
      .value_or(QStringLiteral("Self-Collection"));
}

// The comparison is case-sensitive, and a missing mode reads as "Self-Collection", so it is no
// delivery.
bool OrderReceiptTexts::isDelivery(const Json& record) { return fulfillmentMode(record) == u"Delivery"; }

bool OrderReceiptTexts::isOutsourced(const Json& record) {
  const Json& outsourced = json_values::member(record, "is_outsourced");
  // Both comparisons are needed: the JSON library compares numbers by value, so 1.0 matches as
  // well, but a boolean is never equal to a number.
  return outsourced == Json(1) || outsourced == Json(true);
}
