/*
 * Maps a general stock item to and from backend JSON and holds the fixed category values with
 * their translation keys. Reading has no failing path, unlike the records that return a
 * RecordRead: a date that cannot be read is simply left out. The category values are plain texts
 * shared by the list, the default and the label table, so a change to one spelling has to be made
 * in each place.
 */
#include "screens/inventory/models/product_item.h"

#include <QHash>

#include "core/json_values.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

using Json = nlohmann::ordered_json;

// Null and unreadable text both end as no date; the current time is never put in their place, as
// IsoDateTime::readField would do.
std::optional<QDateTime> dateOf(const Json& value) {
  if (value.is_null()) {
    return std::nullopt;
  }
  return IsoDateTime::parse(json_values::textForm(value));
}

// An absent date is written as an explicit null, so the key is present either way.
Json dateJson(const std::optional<QDateTime>& moment) {
  return moment ? Json(IsoDateTime::write(*moment).toStdString()) : Json(nullptr);
}

}  // namespace

ProductItem ProductItem::fromJson(const Json& row) {
  const auto text = [&row](const char* key) { return json_values::textOrEmpty(json_values::member(row, key)); };
  // Returns a reference through the explicit return type; plain deduction would copy the member on
  // each call.
  const auto field = [&row](const char* key) -> const Json& { return json_values::member(row, key); };
  return ProductItem{
      .id = text("id"),
      .userId = text("user_id"),
      .name = text("name"),
      .brand = text("brand"),
      .barcode = text("barcode"),
      .purchasePrice = json_values::number(field("purchase_price")).value_or(0),
      .sellingPrice = json_values::number(field("selling_price")).value_or(0),
      .quantity = json_values::wholeNumber(field("quantity")),
      .description = text("description"),
      .supplier = text("supplier"),
      .supplierContact = text("supplier_contact"),
      .createdAt = dateOf(field("created_at")),
      .updatedAt = dateOf(field("updated_at")),
      .nameLower = text("name_lower"),
      .brandLower = text("brand_lower"),
      .supplierLower = text("supplier_lower"),
      .category = text("category"),
  };
}

// The lower-case fields are written as they are held and not derived from name, brand or supplier,
// so whoever changes one of those must update its counterpart too.
Json ProductItem::toJson() const {
  return Json{
      {"id", id.toStdString()},
      {"user_id", userId.toStdString()},
      {"name", name.toStdString()},
      {"brand", brand.toStdString()},
      {"barcode", barcode.toStdString()},
      {"purchase_price", purchasePrice},
      {"selling_price", sellingPrice},
      {"quantity", quantity},
      {"description", description.toStdString()},
      {"supplier", supplier.toStdString()},
      {"supplier_contact", supplierContact.toStdString()},
      {"created_at", dateJson(createdAt)},
      {"updated_at", dateJson(updatedAt)},
      {"name_lower", nameLower.toStdString()},
      {"brand_lower", brandLower.toStdString()},
      {"supplier_lower", supplierLower.toStdString()},
  };
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList& ProductItem::categories() {
  static const QStringList all{QStringLiteral("Sunglasses"), QStringLiteral("Accessories"),
                               QStringLiteral("Medicine/Drops"), QStringLiteral("IOLs"), QStringLiteral("Other")};
  return all;
}

// Kept out of categories(), so code that offers a filter has to add it itself.
const QString& ProductItem::allCategories() {
  static const QString all = QStringLiteral("All Categories");
  return all;
}

// Picked by position: index 1 is "Accessories", so reordering categories() changes the default.
const QString& ProductItem::defaultCategory() { return categories().at(1); }

// The lookup is exact, letter case included: "IOLs" gives "iols", but "iols" is not in the table
// and comes back only as itself.
QString ProductItem::categoryLabelKey(const QString& category) {
  static const QHash<QString, QString> keys{{QStringLiteral("Sunglasses"), QStringLiteral("sunglasses")},
                                            {QStringLiteral("Accessories"), QStringLiteral("accessories")},
                                            {QStringLiteral("Medicine/Drops"), QStringLiteral("medicine_drops")},
                                            {QStringLiteral("IOLs"), QStringLiteral("iols")},
                                            {QStringLiteral("Other"), QStringLiteral("Other")},
                                            {QStringLiteral("All Categories"), QStringLiteral("all_categories")}};
  return keys.value(category, category);
}
