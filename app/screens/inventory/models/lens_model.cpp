/*
 * Reads a lens line from a backend row, writes it back as JSON and formats its powers for display.
 * Reading settles the dates first, as only they can fail it, then fills the other fields
 * leniently, with the coatings accepted in several shapes. Sphere and cylinder stay texts
 * throughout and are interpreted only when shown, so writing returns the spelling that was read.
 * The helpers at the top serve the display methods, the coating reader and toJson.
 */
#include "screens/inventory/models/lens_model.h"

#include <cmath>

#include "screens/inventory/models/iso_date_time.h"
#include "core/json_values.h"

namespace {

using Json = nlohmann::ordered_json;

// Two decimals with the sign always shown: 1 gives "+1.00" and -2.25 gives "-2.25".
QString signedFixed(double value) {
  // Adding 0 turns a negative zero into zero, which is shown "+0.00".
  const double shown = value + 0.0;
  const QString fixed = QString::number(shown, 'f', 2);
  // Only the plus has to be added, since QString::number already writes the minus.
  return shown >= 0 ? QLatin1Char('+') + fixed : fixed;
}

// A text that already bears a sign is left alone, so "+1" stays "+1", while "1" becomes "+1.00".
QString powerDisplay(const QString& power) {
  if (power.startsWith(QLatin1Char('+')) || power.startsWith(QLatin1Char('-'))) {
    return power;
  }
  const std::optional<double> value = json_values::decimalText(power);
  // The value is tested for presence before it is read; a text that is no number falls through and
  // is shown unchanged.
  return value && *value >= 0 ? signedFixed(*value) : power;
}

QStringList textForms(const Json& list) {
  QStringList texts;
  for (const Json& element : list) {
    texts.append(json_values::textForm(element));
  }
  return texts;
}

Json optionalNumber(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

// An absent text and an empty one are both written as "", so the difference is lost in the output.
std::string textOrBlank(const std::optional<QString>& value) { return value.value_or(QString()).toStdString(); }

}  // namespace

RecordRead<LensModel> LensModel::fromJson(const Json& row, const std::optional<QString>& givenId) {
  const RecordRead<QDateTime> created = IsoDateTime::readField(row, "created_at");
  const RecordRead<QDateTime> updated = IsoDateTime::readField(row, "updated_at");
  // Checked before the record is built, because value() may be called only on a reading that is
  // ok.
  for (const RecordRead<QDateTime>* date : {&created, &updated}) {
    if (!date->ok()) {
      return RecordError{date->error()};
    }
  }
  // The return type is spelled out because the lambda would otherwise return a copy of the member,
  // not a reference to it.
  const auto field = [&row](const char* key) -> const Json& { return json_values::member(row, key); };
  const auto text = [&field](const char* key) { return json_values::textOrEmpty(field(key)); };
  const auto optionalText = [&field](const char* key) { return json_values::optionalText(field(key)); };
  const auto whole = [&field](const char* key) { return json_values::wholeNumber(field(key)); };
  // Stays optional, so a number that cannot be read remains absent and is not mistaken for a real
  // 0.
  const auto real = [&field](const char* key) { return json_values::number(field(key)); };
  return LensModel{
      .id = givenId.value_or(text("id")),
      .user_id = text("user_id"),
      .barcode = text("barcode"),
      .sph = text("sph"),
      .cyl = text("cyl"),
      .axis = real("axis"),
      .add_power = real("add_power"),
      .type = text("type"),
      .coatings = _parseCoatings(field("coatings")),
      .quantity = whole("quantity"),
      .sold = whole("sold"),
      .supplier = text("supplier"),
      .brand = optionalText("brand"),
      .diameter = real("diameter"),
      .price = real("price"),
      .purchase_price = real("purchase_price"),
      .supplier_contact = optionalText("supplier_contact"),
      .va = optionalText("va"),
      .created_at = created.value(),
      .updated_at = updated.value(),
  };
}

LensModel LensModel::empty() {
  const QDateTime now = QDateTime::currentDateTime();
  return LensModel{
      .brand = QString(), .supplier_contact = QString(), .va = QString(), .created_at = now, .updated_at = now};
}

LensModel::Json LensModel::toJson() const {
  // Starts as an explicit array so that a line without coatings writes [] and not null, which a
  // default Json would be.
  Json coatingList = Json::array();
  for (const QString& coating : coatings) {
    coatingList.push_back(coating.toStdString());
  }
  Json written{
      {"id", id.toStdString()},
      {"user_id", user_id.toStdString()},
      {"barcode", barcode.toStdString()},
      {"sph", sph.toStdString()},
      {"cyl", cyl.toStdString()},
      {"axis", optionalNumber(axis)},
      {"add_power", optionalNumber(add_power)},
      {"type", type.toStdString()},
      {"coatings", coatingList},
      {"quantity", quantity},
      {"sold", sold},
      {"supplier", supplier.toStdString()},
      {"brand", textOrBlank(brand)},
      {"diameter", optionalNumber(diameter)},
      {"price", optionalNumber(price)},
      {"purchase_price", optionalNumber(purchase_price)},
      {"supplier_contact", textOrBlank(supplier_contact)},
      {"va", textOrBlank(va)},
      {"created_at", IsoDateTime::write(created_at).toStdString()},
      {"updated_at", IsoDateTime::write(updated_at).toStdString()},
  };
  // A new line has no id yet; the backend gives it one.
  if (id.isEmpty()) {
    written.erase("id");
  }
  return written;
}

QString LensModel::sphDisplay() const { return powerDisplay(sph); }

QString LensModel::cylDisplay() const { return powerDisplay(cyl); }

QString LensModel::addDisplay() const { return add_power ? signedFixed(*add_power) : QString(); }

// Takes a JSON array, a text holding a JSON array, or a comma-separated text, tried in that order.
// The text ["AR","UV"] and the text AR, UV both give the two entries AR and UV; any other kind of
// value gives an empty list.
QStringList LensModel::_parseCoatings(const Json& value) {
  if (value.is_array()) {
    return textForms(value);
  }
  if (!value.is_string()) {
    return {};
  }
  const QString text = json_values::textForm(value);
  // With false as the last argument a syntax error throws nothing but gives a discarded value,
  // which is no array, so plain text goes on to the comma split.
  const Json decoded = Json::parse(value.get<std::string>(), nullptr, false);
  if (decoded.is_array()) {
    return textForms(decoded);
  }
  // A text that is neither a JSON array nor has a comma yields no coatings.
  if (!text.contains(QLatin1Char(','))) {
    return {};
  }
  // Empty pieces are kept: "AR,,UV" gives three entries, the middle one empty.
  QStringList pieces = text.split(QLatin1Char(','));
  for (QString& piece : pieces) {
    piece = piece.trimmed();
  }
  return pieces;
}
