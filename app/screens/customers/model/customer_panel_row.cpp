/*
 * Reads an order record into the texts of one panel row. Each field goes through given, which
 * treats absent, null and blank values alike, so one fallback covers all three cases.
 */
#include "screens/customers/model/customer_panel_row.h"

#include <QLocale>

#include "screens/inventory/models/iso_date_time.h"
#include "core/json_values.h"

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

std::optional<QString> given(const nlohmann::ordered_json& record, const char* key) {
  const std::optional<QString> text = json_values::optionalText(json_values::member(record, key));
  // Trimming serves only the test for blank; a text that passes keeps the spaces around it.
  return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

QString dateShown(const QString& stored) {
  // Only the day is shown, so "2024-03-05T14:30" becomes "05 Mar, 2024".
  const std::optional<QDateTime> moment = IsoDateTime::parse(stored);
  // The month is abbreviated in English whatever the language.
  return moment ? QLocale::c().toString(moment->date(), QStringLiteral("dd MMM, yyyy")) : stored;
}

}  // namespace

CustomerPanelRow CustomerPanelRow::fromRecord(const nlohmann::ordered_json& record) {
  const std::optional<QString> date = given(record, "date");
  std::optional<QString> phone = given(record, "contact_number");
  // A blank contact number also counts as missing here, so it does not hide a WhatsApp number.
  if (!phone) {
    phone = given(record, "whatsapp_number");
  }
  return CustomerPanelRow{
      .title = given(record, "name").value_or(QStringLiteral("Unknown")),
      .phone = phone,
      .serial = given(record, "serial").value_or(kNotAvailable),
      .date = date ? dateShown(*date) : kNotAvailable,
  };
}
