/*
 * Carries a contact lens from record to form text and from form text to the JSON that is sent.
 * startingValues() fills the form, fieldErrors() checks what was typed and body() writes the
 * result. The order matters: body() turns numbers it cannot read into 0, so the checks must come
 * first. Both use the same number and price readers, so a value that passes is the value sent.
 */
#include "screens/inventory/contact_lenses/model/contact_lens_form_rules.h"

#include "l10n/typed_money.h"
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"
#include "screens/inventory/models/typed_number.h"
#include "services/export/number_text.h"

namespace {

using Json = nlohmann::ordered_json;

// A missing choice is sent as null, whereas trimmed() below sends a blank text as "".
Json textOrNull(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

Json trimmed(const QString& text) { return text.trimmed().toStdString(); }

// Shared by fieldErrors() and body(), so a price cannot pass the check under one reading and be
// sent under another.
std::optional<qint64> typedPrice(const QString& text) { return TypedMoney::read(text.trimmed()); }

bool isOption(const std::optional<QString>& value, const QStringList& options) {
  return value && options.contains(value->trimmed());
}

}  // namespace

// Missing texts become empty fields, and prices are written with two decimals, so 12.5 starts as
// "12.50". The barcode is not among the form's values; body() takes it separately.
ContactLensFormValues ContactLensFormRules::startingValues(const std::optional<ContactLensItemCL>& record) {
  if (!record) {
    return {};
  }
  const ContactLensItemCL& item = *record;
  // A missing measurement starts as an empty field, not as 0.
  const auto real = [](const std::optional<double>& value) { return value ? NumberText::real(*value) : QString(); };
  return ContactLensFormValues{
      .brand = item.brand,
      .color = item.color.value_or(QString()),
      .material = item.material.value_or(QString()),
      .sph = item.sph.value_or(QString()),
      .cyl = item.cyl.value_or(QString()),
      .axis = item.axis.value_or(QString()),
      .baseCurve = item.baseCurve.value_or(QString()),
      .diameter = item.diameter.value_or(QString()),
      .addPower = item.addPower.value_or(QString()),
      .waterContent = real(item.waterContent),
      .oxygenPermeability = real(item.oxygenPermeability),
      .visualAcuity = item.visualAcuity.value_or(QString()),
      .quantity = QString::number(item.quantity),
      .price = QString::number(item.price, 'f', 2),
      .purchasePrice = QString::number(item.purchasePrice, 'f', 2),
      .storageLocation = item.storageLocation.value_or(QString()),
      .supplier = item.supplier,
      .supplierContact = item.supplierContact,
      .internalNotes = item.internalNotes.value_or(QString()),
      .lensType = item.lensType,
      .eyeSide = item.eyeSide,
      .brandSegment = item.brandSegment,
      .lensDesign = item.lensDesign,
      .coatings = item.coatings,
      .expiry = item.expiryDate,
  };
}

// With no type chosen the comparison is false, so the cylinder stays hidden.
bool ContactLensFormRules::showsCylinder(const ContactLensFormValues& values) {
  return values.lensType == QLatin1String(ContactLensOptions::kToric);
}

// With no type chosen this is true, as an empty optional differs from any value; the addition is
// hidden only for single vision.
bool ContactLensFormRules::showsAddition(const ContactLensFormValues& values) {
  return values.lensType != QLatin1String(ContactLensOptions::kSingleVision);
}

// Returns message keys, not translated texts, with at most one per field. An empty map means the
// form may be saved.
QMap<ContactLensFormRules::Field, QString> ContactLensFormRules::fieldErrors(const ContactLensFormValues& values) {
  QMap<Field, QString> errors;
  if (values.brand.trimmed().isEmpty()) {
    errors[Field::Brand] = QStringLiteral("brand_required_hint");
  }
  if (!isOption(values.lensType, ContactLensOptions::lensTypes())) {
    errors[Field::LensType] = QStringLiteral("lens_type_required");
  }
  // The text must match an option exactly, without trimming.
  if (!ContactLensOptions::sphOptions().contains(values.sph)) {
    errors[Field::Sph] = QStringLiteral("required_field_error");
  }
  // Checked only while the cylinder is shown, so a hidden field cannot block saving.
  if (showsCylinder(values) && !ContactLensOptions::cylOptions().contains(values.cyl)) {
    errors[Field::Cyl] = QStringLiteral("required_field_error");
  }
  // A blank quantity and a wrong one get different messages: spaces give "enter_qty_error", "-3"
  // gives "invalid_qty_error". Zero is allowed. The price below follows the same pattern.
  if (values.quantity.trimmed().isEmpty()) {
    errors[Field::Quantity] = QStringLiteral("enter_qty_error");
  } else if (const std::optional<qint64> quantity = TypedNumber::whole(values.quantity); !quantity || *quantity < 0) {
    errors[Field::Quantity] = QStringLiteral("invalid_qty_error");
  }
  if (values.price.trimmed().isEmpty()) {
    errors[Field::Price] = QStringLiteral("enter_price_error");
  } else if (const std::optional<qint64> price = typedPrice(values.price); !price || *price < 0) {
    errors[Field::Price] = QStringLiteral("invalid_price_error");
  }
  // Empty saves 0; a text that does not read would save 0 without a word.
  if (const std::optional<qint64> cost = typedPrice(values.purchasePrice);
      !values.purchasePrice.trimmed().isEmpty() && (!cost || *cost < 0)) {
    errors[Field::PurchasePrice] = QStringLiteral("invalid_price_error");
  }
  return errors;
}

nlohmann::ordered_json ContactLensFormRules::body(const ContactLensFormValues& values, const QString& id,
                                                  const QString& userId, const QString& storedBarcode) {
  // A text that does not read as a number is sent as 0, so these two measurements are never null.
  const auto real = [](const QString& text) { return TypedNumber::decimal(text).value_or(0); };
  // Made an array explicitly, because a default Json is null; with no coatings, [] is sent.
  Json coatings = Json::array();
  for (const QString& coating : values.coatings) {
    coatings.push_back(coating.toStdString());
  }
  // The library makes an object of this list because each entry is a pair that starts with a
  // string. One entry of another shape would turn the whole body into an array.
  return Json{
      {"id", id.toStdString()},
      {"user_id", userId.toStdString()},
      {"brand", trimmed(values.brand)},
      {"barcode", storedBarcode.toStdString()},
      {"lens_type", textOrNull(values.lensType)},
      {"eye_side", textOrNull(values.eyeSide)},
      {"sph", trimmed(values.sph)},
      {"cyl", trimmed(values.cyl)},
      {"axis", trimmed(values.axis)},
      {"add_power", trimmed(values.addPower)},
      {"base_curve", trimmed(values.baseCurve)},
      {"diameter", trimmed(values.diameter)},
      {"color", trimmed(values.color)},
      {"coatings", coatings},
      {"material", trimmed(values.material)},
      {"water_content", real(values.waterContent)},
      {"oxygen_permeability", real(values.oxygenPermeability)},
      {"quantity", TypedNumber::whole(values.quantity).value_or(0)},
      {"price", TypedMoney::units(typedPrice(values.price).value_or(0))},
      {"purchase_price", TypedMoney::units(typedPrice(values.purchasePrice).value_or(0))},
      {"supplier", trimmed(values.supplier)},
      {"supplier_contact", trimmed(values.supplierContact)},
      {"visual_acuity", trimmed(values.visualAcuity)},
      {"brand_segment", textOrNull(values.brandSegment)},
      {"lens_design", textOrNull(values.lensDesign)},
      {"internal_notes", trimmed(values.internalNotes)},
      {"storage_location", trimmed(values.storageLocation)},
      {"expiry_date", values.expiry ? Json(ContactLensItemCL::writeExpiry(*values.expiry).toStdString()) : Json(nullptr)},
  };
}
