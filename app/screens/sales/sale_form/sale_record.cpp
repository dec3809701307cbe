/*
 * Turns the form's inputs into the JSON record of a sale, and that record into the copy a receipt
 * is printed from. The items travel inside the record as JSON text, which receiptCopy parses back
 * into a list.
 */
#include "screens/sales/sale_form/sale_record.h"

#include <nlohmann/json.hpp>

#include "l10n/typed_money.h"
#include "services/pos/pos_session.h"

namespace {

std::string text(const QString& value) { return value.toStdString(); }

// An absent value is written as null, so the key is still there.
nlohmann::ordered_json textOrNull(const std::optional<QString>& value) {
  return value ? nlohmann::ordered_json(text(*value)) : nlohmann::ordered_json(nullptr);
}

// The record's members the receipt repeats, in their order.
constexpr const char* kReceiptKeys[] = {"user_id", "name",       "contact_number", "serial",     "remarks",
                                        "type",    "subtotal",   "discount",       "tax_rate",   "tax_amount",
                                        "amount",  "payment_method", "date"};

}  // namespace

// The JSON type keeps keys in the order they are first set, so the order of these lines is the
// order sent. An approval field with the same name as a later key keeps its place but gets the new
// value. An approval that is not an object is ignored.
SaleRecord::Json SaleRecord::build(const Json& approval, const Inputs& inputs) {
  Json record = approval.is_object() ? approval : Json::object();
  // Without a positive gross the key is not set here at all, not even as zero.
  if (inputs.gross > 0) {
    record["gross_amount"] = TypedMoney::units(inputs.gross);
  }
  record["user_id"] = textOrNull(inputs.shopId);
  record["name"] = text(inputs.name.trimmed());
  record["contact_number"] = text(inputs.phone.trimmed());
  record["serial"] = text(inputs.serial.trimmed());
  record["remarks"] = text(inputs.remarks.trimmed());
  record["type"] = "product";
  record["subtotal"] = inputs.tax.subtotal;
  record["discount"] = TypedMoney::units(inputs.discount);
  record["tax_rate"] = inputs.tax.taxRate;
  record["tax_amount"] = inputs.tax.taxAmount;
  record["amount"] = TypedMoney::units(inputs.net);
  record["payment_method"] = text(inputs.paymentMethod);
  record["date"] = text(dateText(inputs.time));
  record["products_json"] = itemsOf(inputs.items).dump();
  return record;
}

SaleRecord::Json SaleRecord::itemsOf(const QList<SaleItem>& items) {
  Json list = Json::array();
  for (const SaleItem& item : items) {
    list.push_back(Json{{"id", textOrNull(item.itemId)},
                        {"inventory_type", textOrNull(item.kind)},
                        {"product", text(item.name)},
                        {"amount", TypedMoney::units(item.priceMinor)},
                        {"quantity", item.quantity}});
  }
  return list;
}

SaleRecord::Json SaleRecord::receiptCopy(const Json& record, const std::optional<PosSession>& session) {
  Json copy = Json::object();
  if (session) {
    copy["actor_name"] = text(session->actorName);
    copy["actor_role"] = session->isOwner() ? "owner" : "staff";
  }
  // A key the record lacks is copied as null, so the receipt has every key of the list.
  for (const char* key : kReceiptKeys) {
    copy[key] = record.contains(key) ? record.at(key) : Json(nullptr);
  }
  // Without products_json this is an empty list. Broken text gives a discarded value instead of an
  // exception, because the last argument turns exceptions off.
  copy["products"] = Json::parse(record.value("products_json", std::string("[]")), nullptr, false);
  return copy;
}

QString SaleRecord::dateText(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// 1700000000042 gives 42, padded to "S-0042"; the same number comes round every ten seconds.
QString SaleRecord::serial(qint64 msecsSinceEpoch) {
  return QStringLiteral("S-%1").arg(msecsSinceEpoch % 10000, 4, 10, QLatin1Char('0'));
}
