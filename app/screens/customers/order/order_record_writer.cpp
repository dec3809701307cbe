/*
 * Builds JSON records from the order form: the order itself, a sale for the advance payment, and a
 * ledger entry for the outsourcing vendor. The order comes first, because the other two copy its
 * user id and serial and so can be matched to it. Only an unreadable age stops the order from
 * being built; dates that do not parse fall back to null or the current time.
 */
#include "screens/customers/order/order_record_writer.h"

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "screens/customers/model/money.h"
#include "screens/customers/model/prescription_pairs.h"
#include "screens/customers/order/order_pair_columns.h"

namespace {

using Json = OrderRecordWriter::Json;

const QString kWireFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

std::string text(const QString& value) { return value.toStdString(); }

}  // namespace

OrderRecordWriter::Built OrderRecordWriter::order(const OrderFormState& state, const Json& eyeData,
                                                  const OrderAmounts& amounts, const Context& context) {
  const QString ageText = state._ageController.trimmed();
  Json age;
  // A blank age is stored as null, while text that is not a whole number ends the build with a
  // null record and a message. On success the message is empty.
  if (!ageText.isEmpty()) {
    const std::optional<qint64> years = json_values::wholeNumberText(ageText);
    if (!years) {
      return {Json(), QStringLiteral("The age is not a whole number: ") + ageText};
    }
    age = *years;
  }
  const QDate dob = QDate::fromString(state._dobController.trimmed(), QStringLiteral("dd/MM/yyyy"));
  // An edit keeps the order date from the form. A new order takes the current time with the
  // seconds written as a literal 00, so 14:05:37 is stored as 14:05:00.
  const QString date = context.isEdit ? _formatToMysqlDateTime(state._orderDate, context.now)
                                      : context.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
  const QList<PrescriptionPair> pairs = OrderPairColumns::orderPairs(state, amounts.total);
  const Json columns = OrderPairColumns::legacy(state, pairs, context.itemsOnServer);
  Json record{
      {"user_id", text(context.shopId)},
      {"name", text(state._nameController.trimmed())},
      {"age", age},
      {"dob", dob.isValid() ? Json(text(dob.toString(QStringLiteral("yyyy-MM-dd")))) : Json()},
      {"gender", text(state._gender)},
      {"contact_number", text(state._contactController.trimmed())},
      {"whatsapp_number", text(state._whatsappController.trimmed())},
      {"payment_method", text(state._paymentType)},
      {"payment_type", text(state._paymentType)},
      {"date", text(date)},
      {"due_date", text(_formatToMysqlDateTime(state._dueDate, context.now))},
      {"serial", ""},
      {"subtotal", amounts.tax.subtotal},
      {"tax_rate", amounts.tax.taxRate},
      {"tax_amount", amounts.tax.taxAmount},
      {"total_amount", Money::stored(amounts.total)},
      {"discount", Money::stored(amounts.afterDiscount)},
      {"advance_amount", Money::stored(amounts.advance)},
      {"balance", Money::stored(amounts.balance)},
      {"frame_id", columns["frame_id"]},
      {"frame_details", columns["frame_details"]},
      {"lens_id", columns["lens_id"]},
      {"lens_details", columns["lens_details"]},
      {"eye_data", eyeData.is_object() ? eyeData : Json::object()},
      {"remarks", text(state._remarksController.trimmed())},
      {"fulfillment_mode", text(state._fulfillmentMode)},
      {"delivery_address", text(state._deliveryAddressController.trimmed())},
      {"is_outsourced", state._isOutsourced},
      {"vendor_name", text(state._vendorNameController.trimmed())},
      {"referred_by_doctor", nullIfEmpty(state._doctorController.trimmed())},
  };
  // Only a new order states a status; an edited record leaves the field out rather than claiming
  // pending again.
  if (!context.isEdit) {
    record["status"] = "pending";
  }
  // Without itemsOnServer the frame and lens columns above are the only place the record carries
  // the chosen glasses.
  if (context.itemsOnServer) {
    record["items_json"] = PrescriptionPairs::toItemsJson(pairs);
  }
  return {std::move(record), QString()};
}

Json OrderRecordWriter::advanceSale(const OrderFormState& state, const Json& order, qint64 advance,
                                    const QDate& today) {
  const Json amount = Money::stored(advance);
  // The outer trim matters when the user's remarks are blank: the text then starts with the bar
  // before ADV_PAID instead of a space.
  const QString remarks = (state._remarksController.trimmed() + QStringLiteral(" | ADV_PAID: ") +
                           Money::fmt(TypedMoney::units(advance)) + QStringLiteral(" | ADV_DATE: ") +
                           today.toString(QStringLiteral("dd/MM/yyyy")))
                              .trimmed();
  const Json products = Json::array({Json{
      {"product", "Prescription Frame & Lens (Advance Deposit)"},
      {"amount", amount},
      {"quantity", 1},
  }});
  return Json{
      {"user_id", order.value("user_id", Json())},
      {"name", text(state._nameController.trimmed())},
      {"contact_number", text(state._contactController.trimmed())},
      {"serial", order.value("serial", Json())},
      {"remarks", text(remarks)},
      {"type", "prescription"},
      {"amount", amount},
      {"date", order.value("date", Json())},
      {"products_json", json_values::text(products)},
  };
}

Json OrderRecordWriter::vendorLedgerEntry(const OrderFormState& state, const Json& order, double labCost) {
  // A serial that is present must be text, since value throws on a stored null or number; a
  // missing one gives an empty serial. Serial A12 gives tracking id TRD-A12.
  const std::string serial = order.value("serial", std::string());
  return Json{
      {"user_id", order.value("user_id", Json())},
      {"vendor_id", text(state._selectedVendorId.value_or(QString()))},
      {"serial", serial},
      {"transaction_type", "Purchase"},
      {"amount", labCost},
      {"tracking_id", "TRD-" + serial},
      {"description", text(QStringLiteral("Auto-linked: Outsourced order for customer '") +
                           state._nameController.trimmed() + QLatin1Char('\''))},
  };
}

QString OrderRecordWriter::_formatToMysqlDateTime(const QString& text, const QDateTime& now) {
  // The attempts go from most to least exact, and a format must match the whole text: a day with
  // 14:30 becomes 14:30:00, a day alone borrows the time from now, and anything else, blank
  // included, becomes now.
  const QDateTime moment = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm"));
  if (moment.isValid()) {
    return moment.toString(kWireFormat);
  }
  const QDate day = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
  if (day.isValid()) {
    return QDateTime(day, now.time()).toString(kWireFormat);
  }
  return now.toString(kWireFormat);
}

// Trim the value before passing it, because text made only of spaces does not count as empty.
Json OrderRecordWriter::nullIfEmpty(const QString& value) { return value.isEmpty() ? Json() : Json(text(value)); }
