/*
 * Turns a product into the map the edit page opens with, that map into the form's starting texts,
 * and the texts back into the JSON body of a save. fieldErrors has to run before body, because
 * body writes 0 for a number it cannot read and so no longer tells a mistyped price from an empty
 * one. Both use the same readers, typedPrice and TypedNumber::whole, so an entry that passes the
 * check reads the same way when sent. Nothing is kept between calls; ids and times come in as
 * arguments.
 */
#include "screens/inventory/products/model/product_form_rules.h"

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "screens/inventory/models/iso_date_time.h"
#include "screens/inventory/models/typed_number.h"
#include "services/export/number_text.h"

namespace {

using Json = nlohmann::ordered_json;

std::string trimmed(const QString& text) { return text.trimmed().toStdString(); }
std::string lowered(const QString& text) { return text.trimmed().toLower().toStdString(); }

// A real with its decimal point, an integer without, a text as it stands.
QString numberText(const Json& value) {
  return value.is_number_float() ? NumberText::real(value.get<double>()) : json_values::textOrEmpty(value);
}

std::optional<qint64> typedPrice(const QString& text) { return TypedMoney::read(text.trimmed()); }

// A blank entry is no error, since body stores it as 0. A price must also not be negative, so "-5"
// fails whether or not the reader accepts the sign.
bool typedButUnread(const QString& text, bool whole) {
  if (text.trimmed().isEmpty()) {
    return false;
  }
  if (whole) {
    return !TypedNumber::whole(text);
  }
  const std::optional<qint64> price = typedPrice(text);
  return !price || *price < 0;
}

}  // namespace

Json ProductFormRules::editMap(const ProductItem& item) {
  // The keys have to match those that startingValues and editedCreatedAt look up. A missing
  // creation time is written as an explicit null, which editedCreatedAt hands on as null.
  return Json{{"id", item.id.toStdString()},
              {"name", item.name.toStdString()},
              {"brand", item.brand.toStdString()},
              {"barcode", item.barcode.toStdString()},
              {"category", item.category.toStdString()},
              {"purchase_price", item.purchasePrice},
              {"selling_price", item.sellingPrice},
              {"quantity", item.quantity},
              {"description", item.description.toStdString()},
              {"supplier", item.supplier.toStdString()},
              {"supplier_contact", item.supplierContact.toStdString()},
              {"created_at", item.createdAt ? Json(IsoDateTime::write(*item.createdAt).toStdString()) : Json(nullptr)}};
}

ProductFormValues ProductFormRules::startingValues(const Json& map) {
  ProductFormValues values;
  if (!map.is_object()) {
    return values;
  }
  // The spelled-out return type keeps this a reference into the map; without it the lambda would
  // return a copy of the member.
  const auto member = [&map](const char* key) -> const Json& { return json_values::member(map, key); };
  const auto text = [&member](const char* key) { return json_values::textOrEmpty(member(key)); };
  values.name = text("name");
  values.brand = text("brand");
  values.description = text("description");
  values.supplier = text("supplier");
  values.supplierContact = text("supplier_contact");
  values.purchasePrice = numberText(member("purchase_price"));
  values.sellingPrice = numberText(member("selling_price"));
  values.quantity = numberText(member("quantity"));
  if (const QString category = text("category"); ProductItem::categories().contains(category)) {
    values.category = category;
  }
  return values;
}

QMap<ProductFormRules::Field, QString> ProductFormRules::fieldErrors(const ProductFormValues& values) {
  QMap<Field, QString> errors;
  if (values.name.trimmed().isEmpty()) {
    errors[Field::Name] = QStringLiteral("please_enter_product_name");
  }
  // Pointers keep the texts from being copied into the list. The errors are keyed by field, so
  // both prices can fail at once with the same message key.
  for (const auto& [field, text] : {std::pair{Field::PurchasePrice, &values.purchasePrice},
                                    std::pair{Field::SellingPrice, &values.sellingPrice}}) {
    if (typedButUnread(*text, false)) {
      errors[field] = QStringLiteral("invalid_price_error");
    }
  }
  if (typedButUnread(values.quantity, true)) {
    errors[Field::Quantity] = QStringLiteral("invalid_qty_error");
  }
  return errors;
}

QString ProductFormRules::toMySQLDate(const QDateTime& moment) {
  return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// For example, 1700000000000 and 42 give "1700000000000_42".
QString ProductFormRules::newId(qint64 millisecondsSinceEpoch, int random) {
  return QString::number(millisecondsSinceEpoch) + QLatin1Char('_') + QString::number(random);
}

Json ProductFormRules::editedCreatedAt(const Json& map) {
  const Json& value = json_values::member(map, "created_at");
  if (value.is_null()) {
    return nullptr;
  }
  const QString text = json_values::textForm(value);
  const std::optional<QDateTime> moment = IsoDateTime::parse(text);
  // A text that does not parse goes back unchanged, so an edit does not lose a creation time in
  // some other form.
  return (moment ? toMySQLDate(*moment) : text).toStdString();
}

Json ProductFormRules::body(const ProductFormValues& values, const Stamp& stamp) {
  const auto real = [](const QString& text) { return TypedMoney::units(typedPrice(text).value_or(0)); };
  // An ordered_json keeps the order of insertion, so the order of these lines is the order sent. A
  // name typed as " Green Tea " is stored as "Green Tea" with "green tea" as its name_lower; the
  // barcode and category go out as they stand.
  return Json{
      {"id", stamp.id.toStdString()},
      {"user_id", stamp.userId.toStdString()},
      {"name", trimmed(values.name)},
      {"brand", trimmed(values.brand)},
      {"category", values.category.toStdString()},
      {"barcode", stamp.barcode.toStdString()},
      {"purchase_price", real(values.purchasePrice)},
      {"selling_price", real(values.sellingPrice)},
      {"quantity", TypedNumber::whole(values.quantity).value_or(0)},
      {"description", trimmed(values.description)},
      {"supplier", trimmed(values.supplier)},
      {"supplier_contact", trimmed(values.supplierContact)},
      {"created_at", stamp.createdAt},
      {"updated_at", stamp.now.toStdString()},
      {"name_lower", lowered(values.name)},
      {"brand_lower", lowered(values.brand)},
      {"supplier_lower", lowered(values.supplier)},
      {"isSynced", 0},
  };
}
