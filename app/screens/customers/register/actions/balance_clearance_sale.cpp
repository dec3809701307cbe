/*
 * Composes the sale for a row's outstanding balance as JSON and leaves the sending to the caller.
 * body() does the whole job, with kindOf() supplying the type and remarks() the text.
 * ClearanceUndo later finds these sales again by type, serial and advance marker, so a change to
 * one of the three here has to be matched there.
 */
#include "screens/customers/register/actions/balance_clearance_sale.h"

#include "core/json_values.h"
#include "screens/customers/register/register_dates.h"
#include "services/export/number_text.h"

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

// Looks for a part of the word in any case, so "Prescriptions" and "prescription" both give
// "prescription". Whatever does not contain it, an empty type included, counts as a repair.
QString BalanceClearanceSale::kindOf(const CustomerItem& row) {
  return row.type.toLower().contains(QLatin1String("prescript")) ? QStringLiteral("prescription")
                                                                   : QStringLiteral("repairing");
}

// With frame "A1", lens "B2" and advance "500" the text is "Frame: A1 Lens: B2 | ADV_AMT: 500 |
// ADV_DATE: " and the date. Without any details the outer trim removes the leading space, so the
// text starts with the marker. A missing advance is written as "0" to keep a figure behind the
// marker.
QString BalanceClearanceSale::remarks(const Json& record) {
  QString details;
  if (const std::optional<QString> frame = json_values::optionalText(json_values::member(record, "frame_details"))) {
    details += QStringLiteral("Frame: ") + *frame + QLatin1Char(' ');
  }
  if (const std::optional<QString> lens = json_values::optionalText(json_values::member(record, "lens_details"))) {
    details += QStringLiteral("Lens: ") + *lens;
  }
  const QString advance =
      json_values::optionalText(json_values::member(record, "advance_amount")).value_or(QStringLiteral("0"));
  const QString advanceDate =
      RegisterDates::formatDateForDisplay(json_values::optionalText(json_values::member(record, "date")));
  return (details.trimmed() + QLatin1Char(' ') + QLatin1String(kAdvanceMarker) + QLatin1Char(' ') + advance +
          QStringLiteral(" | ADV_DATE: ") + advanceDate)
      .trimmed();
}

std::optional<Json> BalanceClearanceSale::body(const CustomerItem& row, const QString& userId, const QDate& today) {
  // Written as a negation so that a balance that is not a number is refused too; a test for `<= 0`
  // would let it through.
  if (!(row.balance > 0)) {
    return std::nullopt;
  }
  const bool order = kindOf(row) == QLatin1String("prescription");
  const QString product =
      order ? QStringLiteral("Prescription Glasses (Balance Clearance)") : QStringLiteral("Repairing Charges");
  const Json products =
      Json::array({{{"product", utf8(product)}, {"amount", utf8(NumberText::real(row.balance))}}});
  // Static, so that the reference below stays valid without copying a record. A row without one
  // still gives a sale, with no details and an advance of "0".
  static const Json kNoRecord = Json::object();
  const Json& record = row.raw ? *row.raw : kNoRecord;
  // "amount" is a number here, while the product line carries the same balance as text, and
  // "products_json" is the array dumped to a string, not a nested array.
  return Json{{"user_id", utf8(userId)},
              {"name", utf8(row.name)},
              {"contact_number", utf8(row.contactNumber.isEmpty() ? row.whatsappNumber : row.contactNumber)},
              {"date", utf8(today.toString(QStringLiteral("yyyy-MM-dd")))},
              {"serial", utf8(row.serial)},
              {"type", utf8(kindOf(row))},
              {"status", "completed"},
              {"remarks", utf8(remarks(record))},
              {"amount", row.balance},
              {"products_json", products.dump()}};
}
