/*
 * Converts a frame between backend JSON and a value object, and makes changed copies of it.
 * Reading checks the two dates first, since they alone can make it fail; texts and numbers then go
 * through lenient readers. Writing is a separate mapping with its own date keys, so a new field
 * has to be added to both.
 */
#include "screens/inventory/models/frame_model.h"

#include "screens/inventory/models/iso_date_time.h"
#include "core/json_values.h"

RecordRead<FrameModel> FrameModel::fromJson(const Json& row) {
  // The row's dates sit under other names than the ones toJson writes, so a map made by toJson
  // does not give its dates back here.
  const RecordRead<QDateTime> created = IsoDateTime::readField(row, "date_added");
  const RecordRead<QDateTime> updated = IsoDateTime::readField(row, "last_updated");
  // This must come before the value() calls below, which are only for a reading that is ok; if
  // both dates fail, the error of "date_added" is the one reported.
  for (const RecordRead<QDateTime>* date : {&created, &updated}) {
    if (!date->ok()) {
      return RecordError{date->error()};
    }
  }
  const auto text = [&row](const char* key) { return json_values::textOrEmpty(json_values::member(row, key)); };
  const auto whole = [&row](const char* key) { return _toInt(json_values::member(row, key)); };
  const auto real = [&row](const char* key) { return _toDouble(json_values::member(row, key)); };
  return FrameModel{
      .id = text("id"),
      .barcode = text("barcode"),
      .user_id = text("user_id"),
      .brand = text("brand"),
      .model_number = text("model_number"),
      .color = text("color"),
      .size = text("size"),
      .frame_type = text("frame_type"),
      .shape = text("shape"),
      .gender = text("gender"),
      .purchase_price = real("purchase_price"),
      .selling_price = real("selling_price"),
      .stock_quantity = whole("stock_quantity"),
      .min_stock_level = whole("min_stock_level"),
      .supplier_name = text("supplier_name"),
      .supplier_contact = text("supplier_contact"),
      .total_sold = whole("total_sold"),
      .total_revenue = real("total_revenue"),
      .description = text("description"),
      .created_at = created.value(),
      .updated_at = updated.value(),
  };
}

FrameModel FrameModel::empty() {
  // The clock is read once so that both dates are the same instant; the field initialisers would
  // read it separately for each.
  const QDateTime now = QDateTime::currentDateTime();
  return FrameModel{.created_at = now, .updated_at = now};
}

FrameModel::Json FrameModel::toJson() const {
  const auto text = [](const QString& value) { return value.toStdString(); };
  return Json{
      {"id", text(id)},
      {"user_id", text(user_id)},
      {"brand", text(brand)},
      {"model_number", text(model_number)},
      {"barcode", text(barcode)},
      {"color", text(color)},
      {"size", text(size)},
      {"frame_type", text(frame_type)},
      {"shape", text(shape)},
      {"gender", text(gender)},
      {"purchase_price", purchase_price},
      {"selling_price", selling_price},
      {"stock_quantity", stock_quantity},
      {"min_stock_level", min_stock_level},
      {"supplier_name", text(supplier_name)},
      {"supplier_contact", text(supplier_contact)},
      {"description", text(description)},
      {"total_sold", total_sold},
      {"total_revenue", total_revenue},
      {"created_at", text(IsoDateTime::write(created_at))},
      {"updated_at", text(IsoDateTime::write(updated_at))},
  };
}

// The date comes from the caller, not from the clock, and total_sold and total_revenue are not
// adjusted to the new quantity.
FrameModel FrameModel::copyWith(qint64 stockQuantity, const QDateTime& updatedAt) const {
  FrameModel copy = *this;
  copy.stock_quantity = stockQuantity;
  copy.updated_at = updatedAt;
  return copy;
}

qint64 FrameModel::_toInt(const Json& value) { return json_values::wholeNumber(value); }

double FrameModel::_toDouble(const Json& value) { return json_values::number(value).value_or(0); }
