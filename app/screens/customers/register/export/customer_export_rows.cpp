/*
 * Builds the spreadsheet rows of the register's export. rowsOf makes one row per record through
 * rowOf, which lays down the fixed columns, then the optional type column, then the eye
 * prescription. Some cells come from the parsed CustomerItem and the others from the raw JSON it
 * carries, where small helpers supply a fallback for an absent value. Dates are formatted in the C
 * locale, so month names stay English whatever language the app runs in.
 */
#include "screens/customers/register/export/customer_export_rows.h"

#include <QLocale>

#include "core/json_values.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kDash = QStringLiteral("-");
const QString kDayPattern = QStringLiteral("dd MMM yyyy");
// With AP in the pattern, hh counts twelve hours: 14:07 on 5 March 2025 is written "05 Mar 2025
// 02:07 PM".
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
  // Trimming serves the parse alone; text that fails to parse is written untrimmed. A parsed
  // moment is shifted to local time first, so one stored late in the evening in UTC can show the
  // next day in a zone ahead of it.
  const std::optional<QDateTime> moment = IsoDateTime::parse(stored->trimmed());
  return text(moment ? QLocale::c().toString(moment->toLocalTime(), pattern) : *stored);
}

Json lensDetails(const Json& record) {
  const Json& value = json_values::member(record, "lens_details");
  if (value.is_null()) {
    return text(kDash);
  }
  QString lines = json_values::textForm(value);
  // Windows line ends are folded first, otherwise a carriage return would stay in front of each
  // separator: "a\r\nb" becomes "a | b".
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text(lines.replace(QLatin1Char('\n'), QStringLiteral(" | ")));
}

bool isOutsourced(const Json& value) {
  // True, 1 and 1.0 count as outsourced; a string such as "1" does not. The is_number test must
  // come first, because get<double> throws on a value of another kind.
  return value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() == 1;
}

void addEyeData(ExcelRow& cells, const std::optional<QString>& eyeData) {
  if (!eyeData || eyeData->isEmpty()) {
    return;
  }
  // With exceptions switched off, malformed text yields a discarded value, which is not an object.
  // It therefore lands in the single "Eye Data" column, as does valid JSON of another shape such
  // as an array.
  const Json decoded = Json::parse(eyeData->toStdString(), nullptr, false);
  if (!decoded.is_object()) {
    cells.append(QStringLiteral("Eye Data"), text(*eyeData));
    return;
  }
  // ordered_json keeps the entries as they were written, so the columns follow the prescription's
  // own order. A null entry still gets its column, with a dash in it.
  for (const auto& [key, value] : decoded.items()) {
    cells.set(QString::fromStdString(key), text(value.is_null() ? kDash : json_values::textForm(value)));
  }
}

}  // namespace

ExcelRow CustomerExportRows::rowOf(const CustomerItem& row, bool withType) {
  // An item without a raw record reads from this empty object, so its record-based cells take
  // their fallbacks: 0 for the amounts, a dash for the age.
  static const Json kNoRecord = Json::object();
  const Json& record = row.raw ? *row.raw : kNoRecord;
  const Json dash = text(kDash);
  ExcelRow cells;
  // The fixed columns and a full eye examination.
  cells.reserve(38);
  cells.append(QStringLiteral("Serial"), text(row.serial))
      .append(QStringLiteral("Name"), text(row.name))
      .append(QStringLiteral("Gender"), asReceived(record, "gender", "Male"))
      .append(QStringLiteral("Age"), asReceived(record, "age", dash))
      .append(QStringLiteral("DOB"), dateOf(record, "dob", kDayPattern))
      .append(QStringLiteral("Contact"), text(row.contactNumber))
      .append(QStringLiteral("WhatsApp"), text(row.whatsappNumber))
      .append(QStringLiteral("Total Amount"), asReceived(record, "total_amount", 0))
      .append(QStringLiteral("Discount"), asReceived(record, "discount", 0))
      .append(QStringLiteral("Advance Paid"), asReceived(record, "advance_amount", 0))
      .append(QStringLiteral("Balance"), row.balance)
      .append(QStringLiteral("Status"), text(row.status))
      .append(QStringLiteral("Fulfillment Mode"), asReceived(record, "fulfillment_mode", "Self-Collection"))
      .append(QStringLiteral("Delivery Address"), asReceived(record, "delivery_address", dash))
      .append(QStringLiteral("Outsourced"), isOutsourced(json_values::member(record, "is_outsourced")) ? "Yes" : "No")
      .append(QStringLiteral("Vendor Name"), asReceived(record, "vendor_name", dash))
      .append(QStringLiteral("Frame Details"), asReceived(record, "frame_details", dash))
      .append(QStringLiteral("Lens Details"), lensDetails(record))
      .append(QStringLiteral("Remarks"), asReceived(record, "remarks", dash))
      .append(QStringLiteral("Order Date"),
           text(row.createdAt ? QLocale::c().toString(*row.createdAt, kMomentPattern) : kDash))
      .append(QStringLiteral("Delivery Due"), dateOf(record, "due_date", kMomentPattern));
  if (withType) {
    // Only the exact type "repairing" is named as such; any other value, even an empty one, is
    // written as "Prescription".
    cells.append(QStringLiteral("Type"), row.type == QLatin1String("repairing") ? "Repairing" : "Prescription");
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
  // The name goes down to the minute only, so two exports within one minute get the same name.
  return QStringLiteral("customers_export_") + now.toString(QStringLiteral("yyyy_MM_dd_HH_mm"));
}
