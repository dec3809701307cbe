/*
 * Reads a backend record into a typed row and writes a row out as JSON. Reading first refuses a
 * record whose text fields hold another kind of value, then fills the rest through helpers that
 * fall back to a default or to no value. The helpers work on references into the record, so it has
 * to stay alive until the last field is read.
 */
#include "screens/customers/register/customer_item.h"

#include "core/json_values.h"
#include "screens/customers/register/register_status.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

using Json = CustomerItem::Json;

const Json& memberOf(const Json& row, const char* key) { return json_values::member(row, key); }

// Null reads as "0"; text that does not read as a number is 0.
double amount(const Json& row, const char* key) {
  const Json& value = memberOf(row, key);
  const QString text = value.is_null() ? QStringLiteral("0") : json_values::textForm(value);
  return json_values::decimalText(text).value_or(0);
}

// " 42 " gives 42, while an empty text or "42.5" gives no age instead of 0.
std::optional<int> readAge(const Json& row) {
  const QString text = json_values::textOrEmpty(memberOf(row, "age")).trimmed();
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? std::optional(value) : std::nullopt;
}

QString readStatus(const Json& row) {
  // The keys are tried in this order, so "status" wins over the others. A null result counts as
  // "pending".
  const Json& value = json_values::firstPresent(row, {"status", "order_status", "fulfillment_status", "delivery_status"});
  return RegisterStatus::normalise(value.is_null() ? QStringLiteral("pending") : json_values::textForm(value));
}

}  // namespace

RecordRead<CustomerItem> CustomerItem::fromJson(std::shared_ptr<const Json> row, const QString& type) {
  // Null passes and later reads as empty text or, for the eye data, as none. The check also
  // protects the `get<std::string>()` below, which throws on a value that is not a string.
  for (const char* key : {"id", "name", "contact_number", "whatsapp_number", "serial", "eye_data"}) {
    const Json& value = memberOf(*row, key);
    if (!value.is_null() && !value.is_string()) {
      return RecordError{QStringLiteral("type error: \"%1\" is %2, not text")
                             .arg(QLatin1String(key), QString::fromLatin1(value.type_name()))};
    }
  }
  const auto text = [&row](const char* key) { return json_values::textOrEmpty(memberOf(*row, key)); };
  const Json& eyeData = memberOf(*row, "eye_data");
  // Initialisers run in the order written, so `raw` must come last: it moves `row` away, and the
  // fields before it still read through that pointer. `eyeData` stays valid because the record
  // itself does not move.
  CustomerItem item{
      .id = text("id"),
      .name = text("name"),
      .age = readAge(*row),
      .contactNumber = text("contact_number"),
      .whatsappNumber = text("whatsapp_number"),
      .serial = text("serial"),
      .status = readStatus(*row),
      .type = type,
      .discount = amount(*row, "discount"),
      .balance = amount(*row, "balance"),
      .totalAmountPaid = amount(*row, "total_amount"),
      .createdAt = readCreatedAt(memberOf(*row, "created_at")),
      .eyeData = eyeData.is_null() ? std::nullopt : std::optional(QString::fromStdString(eyeData.get<std::string>())),
      .raw = std::move(row),
  };
  return item;
}

std::optional<QDateTime> CustomerItem::readCreatedAt(const Json& value) {
  if (value.is_null()) {
    return std::nullopt;
  }
  // A time of "18:30:00Z" is parsed as "18:30:00", so it is not taken as UTC and shifted.
  return IsoDateTime::parse(json_values::textForm(value).remove(QLatin1Char('Z')));
}

Json CustomerItem::toJson() const {
  const auto text = [](const QString& value) { return value.toStdString(); };
  // The keys differ from the backend's ("contactNumber", not "contact_number"), so this output
  // cannot be fed back to `fromJson`. The pending mark is left out, and the eye data is present
  // only inside "raw".
  return Json{
      {"id", text(id)},
      {"name", text(name)},
      {"age", age ? Json(*age) : Json()},
      {"whatsappNumber", text(whatsappNumber)},
      {"contactNumber", text(contactNumber)},
      {"serial", text(serial)},
      {"status", text(status)},
      {"type", text(type)},
      {"discount", discount},
      {"balance", balance},
      {"createdAt", createdAt ? Json(text(createdAt->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))) : Json()},
      {"totalAmountPaid", totalAmountPaid},
      {"raw", raw ? *raw : Json()},
  };
}

CustomerItem CustomerItem::copyWith(const QString& newStatus, double newBalance) const {
  // The copy shares `raw`, which still holds the status and balance the backend sent, and it also
  // carries over the pending mark.
  CustomerItem copy = *this;
  copy.status = newStatus;
  copy.balance = newBalance;
  return copy;
}
