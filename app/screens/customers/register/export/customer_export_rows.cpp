#include "screens/customers/register/export/customer_export_rows.h"

#include <QLocale>

#include "core/json_values.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kDash = QStringLiteral("-");
const QString kDayPattern = QStringLiteral("dd MMM yyyy");
const QString kMomentPattern = QStringLiteral("dd MMM yyyy hh:mm AP");

Json text(const QString& value) { return value.toStdString(); }

// The record's value as it came, or `fallback` when it is absent or null.
Json asReceived(const Json& record, const char* key, const Json& fallback) {
  const Json& value = json_values::member(record, key);
  return value.is_null() ? fallback : value;
}

// A stored date written with `pattern`, the stored text when it does not read, "-" without one.
Json dateOf(const Json& record, const char* key, const QString& pattern) {
  const std::optional<QString> stored = json_values::optionalText(json_values::member(record, key));
  if (!stored || stored->isEmpty()) {
    return text(kDash);
  }
  const std::optional<QDateTime> moment = IsoDateTime::parse(stored->trimmed());
  return text(moment ? QLocale::c().toString(moment->toLocalTime(), pattern) : *stored);
}

Json lensDetails(const Json& record) {
  const Json& value = json_values::member(record, "lens_details");
  if (value.is_null()) {
    return text(kDash);
  }
  QString lines = json_values::textForm(value);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text(lines.replace(QLatin1Char('\n'), QStringLiteral(" | ")));
}

bool isOutsourced(const Json& value) {
  return value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() == 1;
}

void addEyeData(ExcelRow& cells, const std::optional<QString>& eyeData) {
  if (!eyeData || eyeData->isEmpty()) {
    return;
  }
  const Json decoded = Json::parse(eyeData->toStdString(), nullptr, false);
  if (!decoded.is_object()) {
    cells.set(QStringLiteral("Eye Data"), text(*eyeData));
    return;
  }
  for (const auto& [key, value] : decoded.items()) {
    cells.set(QString::fromStdString(key), text(value.is_null() ? kDash : json_values::textForm(value)));
  }
}

}  // namespace

ExcelRow CustomerExportRows::rowOf(const CustomerItem& row, bool withType) {
  static const Json kNoRecord = Json::object();
  const Json& record = row.raw ? *row.raw : kNoRecord;
  const Json dash = text(kDash);
  ExcelRow cells;
  cells.set(QStringLiteral("Serial"), text(row.serial))
      .set(QStringLiteral("Name"), text(row.name))
      .set(QStringLiteral("Gender"), asReceived(record, "gender", "Male"))
      .set(QStringLiteral("Age"), asReceived(record, "age", dash))
      .set(QStringLiteral("DOB"), dateOf(record, "dob", kDayPattern))
      .set(QStringLiteral("Contact"), text(row.contactNumber))
      .set(QStringLiteral("WhatsApp"), text(row.whatsappNumber))
      .set(QStringLiteral("Total Amount"), asReceived(record, "total_amount", 0))
      .set(QStringLiteral("Discount"), asReceived(record, "discount", 0))
      .set(QStringLiteral("Advance Paid"), asReceived(record, "advance_amount", 0))
      .set(QStringLiteral("Balance"), row.balance)
      .set(QStringLiteral("Status"), text(row.status))
      .set(QStringLiteral("Fulfillment Mode"), asReceived(record, "fulfillment_mode", "Self-Collection"))
      .set(QStringLiteral("Delivery Address"), asReceived(record, "delivery_address", dash))
      .set(QStringLiteral("Outsourced"), isOutsourced(json_values::member(record, "is_outsourced")) ? "Yes" : "No")
      .set(QStringLiteral("Vendor Name"), asReceived(record, "vendor_name", dash))
      .set(QStringLiteral("Frame Details"), asReceived(record, "frame_details", dash))
      .set(QStringLiteral("Lens Details"), lensDetails(record))
      .set(QStringLiteral("Remarks"), asReceived(record, "remarks", dash))
      .set(QStringLiteral("Order Date"),
           text(row.createdAt ? QLocale::c().toString(*row.createdAt, kMomentPattern) : kDash))
      .set(QStringLiteral("Delivery Due"), dateOf(record, "due_date", kMomentPattern));
  if (withType) {
    cells.set(QStringLiteral("Type"), row.type == QLatin1String("repairing") ? "Repairing" : "Prescription");
  }
  addEyeData(cells, row.eyeData);
  return cells;
}

QList<ExcelRow> CustomerExportRows::rowsOf(const std::vector<CustomerItem>& rows, bool withType) {
  QList<ExcelRow> sheet;
  sheet.reserve(static_cast<qsizetype>(rows.size()));
  for (const CustomerItem& row : rows) {
    sheet.append(rowOf(row, withType));
  }
  return sheet;
}

QString CustomerExportRows::fileName(const QDateTime& now) {
  return QStringLiteral("customers_export_") + now.toString(QStringLiteral("yyyy_MM_dd_HH_mm"));
}
