/*
 * Converts a contact lens stock line between the backend's JSON and the record. fromJson() reads
 * the members through a RowReader, which keeps going after a bad value and remembers the first
 * failure, and the finished item is returned only if there was none. Counts and the expiry day
 * have their own lenient rules, which give 0 or nothing instead of failing the row. toJson()
 * writes the record back, with the expiry in the single form of writeExpiry().
 */
#include "screens/inventory/models/contact_lens_item.h"

#include <cmath>

#include <QRegularExpression>

#include "core/json_values.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads the members of one row; the first member of the wrong kind is kept as the failure.
class RowReader {
 public:
  // Keeps a reference to the row, not a copy, so the row must outlive the reader.
  explicit RowReader(const Json& row) : row_(row) {}

  const std::optional<QString>& failure() const { return failure_; }

  // A null member is simply no value, while a number, flag or list is recorded as a failure. Both
  // return nothing, so only failure() tells them apart.
  std::optional<QString> optionalText(const char* key) {
    const Json& value = json_values::member(row_, key);
    if (value.is_null()) {
      return std::nullopt;
    }
    if (!value.is_string()) {
      fail(key, "is not a text");
      return std::nullopt;
    }
    return QString::fromStdString(value.get<std::string>());
  }

  QString text(const char* key) { return optionalText(key).value_or(QString()); }

  // Takes the powers and fitting values without recording a failure, since they are read as text
  // whatever kind json_values accepts for them.
  std::optional<QString> anyAsText(const char* key) { return json_values::optionalText(json_values::member(row_, key)); }

  qint64 whole(const char* key) { return ContactLensItemCL::wholeOrZero(json_values::member(row_, key)); }

  // A value that can't be read as a number becomes 0 and doesn't fail the row.
  double real(const char* key) { return json_values::number(json_values::member(row_, key)).value_or(0); }

  // The text form of any value, "null" included, read as a number.
  double realOfTextForm(const char* key) {
    return json_values::decimalText(json_values::textForm(json_values::member(row_, key))).value_or(0);
  }

  QStringList coatings() {
    const Json& value = json_values::member(row_, "coatings");
    QStringList list;
    // Coatings that aren't a list count as none, without a failure; only a wrong element inside a
    // list fails the row.
    if (!value.is_array()) {
      return list;
    }
    for (const Json& coating : value) {
      if (!coating.is_string()) {
        fail("coatings", "holds a value that is not a text");
        return {};
      }
      list.append(QString::fromStdString(coating.get<std::string>()));
    }
    return list;
  }

  // A time that is not a text or can't be parsed is left empty and never fails the row.
  std::optional<QDateTime> localTime(const char* key) {
    const Json& value = json_values::member(row_, key);
    if (!value.is_string()) {
      return std::nullopt;
    }
    const std::optional<QDateTime> moment = IsoDateTime::parse(QString::fromStdString(value.get<std::string>()));
    return moment ? std::optional(moment->toLocalTime()) : std::nullopt;
  }

 private:
  void fail(const char* key, const char* why) {
    // Later failures are ignored: a row with a number in both "brand" and "color" reports "brand",
    // which is read first.
    if (!failure_) {
      failure_ = QStringLiteral("\"%1\" %2: %3")
                     .arg(QLatin1String(key), QLatin1String(why),
                          QString::fromStdString(json_values::text(json_values::member(row_, key))));
    }
  }

  const Json& row_;
  std::optional<QString> failure_;
};

Json textOrNull(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

Json realOrNull(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

qint64 ContactLensItemCL::wholeOrZero(const Json& value) {
  std::optional<double> number;
  // Integers are returned directly, because a detour through double would round large ones.
  if (value.is_number_integer()) {
    return value.get<qint64>();
  }
  if (value.is_number_float()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    // A whole number in text form is tried first, for the same exactness; a text such as "12.0"
    // can still be read as a decimal below.
    if (const std::optional<qint64> whole = json_values::wholeNumberText(text)) {
      return *whole;
    }
    number = json_values::decimalText(text);
  }
  // Only a real that is a whole number within range reads; 12.5 stays unreadable.
  if (!number || std::trunc(*number) != *number || std::abs(*number) > 9.0e15) {
    return 0;
  }
  return qint64(*number);
}

std::optional<QDate> ContactLensItemCL::readExpiry(const Json& value) {
  if (!value.is_string()) {
    return std::nullopt;
  }
  const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
  static const QRegularExpression bareDate(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
  const std::optional<QDateTime> moment = IsoDateTime::parse(text);
  if (!moment) {
    return std::nullopt;
  }
  // The day is taken as written here, with no shift between zones; converting it could move the
  // expiry to a neighbouring day.
  if (bareDate.match(text).hasMatch() || (moment->timeSpec() == Qt::LocalTime && moment->time() == QTime(0, 0))) {
    return moment->date();
  }
  if (moment->timeSpec() == Qt::LocalTime) {
    // The same clock time is read again as UTC and then converted. At UTC+2, 22:00 on 9 March
    // without a zone is midnight of 10 March, so the day is 10 March.
    return QDateTime(moment->date(), moment->time(), Qt::UTC).toLocalTime().date();
  }
  // A moment with a zone gives the day on this machine's clock, so the same text may name
  // different days on machines in different zones.
  return moment->toLocalTime().date();
}

// The result matches the bare date form of readExpiry(), so a day written here reads back as the
// same day in every time zone.
QString ContactLensItemCL::writeExpiry(const QDate& day) {
  return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The braces are evaluated in the order written, so the first failure reported follows the order
// of the fields below.
RecordRead<ContactLensItemCL> ContactLensItemCL::fromJson(const Json& row) {
  RowReader read(row);
  ContactLensItemCL item{
      .id = read.text("id"),
      .userId = read.text("user_id"),
      .brand = read.text("brand"),
      .barcode = read.text("barcode"),
      .lensType = read.optionalText("lens_type"),
      .lensDesign = read.optionalText("lens_design"),
      .material = read.optionalText("material"),
      .sph = read.anyAsText("sph"),
      .cyl = read.anyAsText("cyl"),
      .axis = read.anyAsText("axis"),
      .baseCurve = read.anyAsText("base_curve"),
      .diameter = read.anyAsText("diameter"),
      .addPower = read.anyAsText("add_power"),
      .quantity = read.whole("quantity"),
      .price = read.real("price"),
      .purchasePrice = read.realOfTextForm("purchase_price"),
      .supplier = read.text("supplier"),
      .supplierContact = read.text("supplier_contact"),
      .storageLocation = read.optionalText("storage_location"),
      .visualAcuity = read.optionalText("visual_acuity"),
      .expiryDate = readExpiry(json_values::member(row, "expiry_date")),
      .brandSegment = read.optionalText("brand_segment"),
      .color = read.optionalText("color"),
      .waterContent = read.real("water_content"),
      .oxygenPermeability = read.real("oxygen_permeability"),
      .eyeSide = read.optionalText("eye_side"),
      .coatings = read.coatings(),
      .internalNotes = read.optionalText("internal_notes"),
      .createdAt = read.localTime("created_at"),
      .updatedAt = read.localTime("updated_at"),
      .lensesPerBox = read.whole("lenses_per_box"),
      .boxesPerPack = read.whole("boxes_per_pack"),
  };
  // Checked only after every member has been read; until then the item may hold empty values in
  // place of the wrong ones.
  if (read.failure()) {
    return RecordError{*read.failure()};
  }
  return item;
}

ContactLensItemCL::Json ContactLensItemCL::toJson() const {
  const auto text = [](const QString& value) { return Json(value.toStdString()); };
  // The library turns a list of pairs that each begin with a text into an object, and ordered_json
  // keeps them in this order. An optional without a value is written as null, so its key is still
  // present.
  return Json{
      {"id", text(id)},
      {"user_id", text(userId)},
      {"brand", text(brand)},
      {"barcode", text(barcode)},
      {"lens_type", textOrNull(lensType)},
      {"lens_design", textOrNull(lensDesign)},
      {"material", textOrNull(material)},
      {"sph", textOrNull(sph)},
      {"cyl", textOrNull(cyl)},
      {"axis", textOrNull(axis)},
      {"base_curve", textOrNull(baseCurve)},
      {"diameter", textOrNull(diameter)},
      {"add_power", textOrNull(addPower)},
      {"quantity", quantity},
      {"price", price},
      {"purchase_price", purchasePrice},
      {"supplier", text(supplier)},
      {"supplier_contact", text(supplierContact)},
      {"storage_location", textOrNull(storageLocation)},
      {"visual_acuity", textOrNull(visualAcuity)},
      {"expiry_date", expiryDate ? text(writeExpiry(*expiryDate)) : Json(nullptr)},
      {"brand_segment", textOrNull(brandSegment)},
      {"color", textOrNull(color)},
      {"water_content", realOrNull(waterContent)},
      {"oxygen_permeability", realOrNull(oxygenPermeability)},
      {"eye_side", textOrNull(eyeSide)},
      {"coatings", [this] {
         // Starting from an explicit array makes an empty list go out as [] and not as null.
         Json list = Json::array();
         for (const QString& coating : coatings) {
           list.push_back(coating.toStdString());
         }
         return list;
       }()},
      {"internal_notes", textOrNull(internalNotes)},
      {"lenses_per_box", lensesPerBox},
      {"boxes_per_pack", boxesPerPack},
  };
}
