/*
 * Plain text functions behind the template editor, free of widgets and of state that changes, so
 * that each result depends on the arguments alone. The dialog makes its chips from the list,
 * applies the returned edit to its field and shows the filled sample.
 */
#include "screens/shop/whatsapp/template_editor_text.h"

#include "services/whatsapp/whatsapp_message.h"

namespace template_editor {

const QStringList& placeholders() {
  static const QStringList kAll{
      QStringLiteral("{customer_name}"),   QStringLiteral("{shop_name}"),      QStringLiteral("{serial_no}"),
      QStringLiteral("{total_amount}"),    QStringLiteral("{discount_amount}"), QStringLiteral("{discounted_price}"),
      QStringLiteral("{advance_amount}"),  QStringLiteral("{balance_amount}"), QStringLiteral("{delivery_date}")};
  return kAll;
}

// A negative `start` makes `end` irrelevant, as both move to the end of the text. Replacing 5 to 6
// in "Dear X" with "{serial_no}" gives "Dear {serial_no}" and cursor 5 + 11 = 16.
Edit insertPlaceholder(const QString& text, int start, int end, const QString& placeholder) {
  if (start < 0) {
    start = end = static_cast<int>(text.size());
  }
  QString edited = text;
  edited.replace(start, end - start, placeholder);
  return {edited, start + static_cast<int>(placeholder.size())};
}

QString preview(const QString& text) {
  WhatsappMessage::Values sample;
  sample.customerName = QStringLiteral("Ahmed Raza Khan");
  sample.deliveryDate = QStringLiteral("2026-08-05");
  sample.serial = QStringLiteral("0492");
  sample.shopName = QStringLiteral("Zelvano Zoduza");
  // The amounts agree with each other: 1500 paid and 3000 due make the total of 4500.
  sample.advance = 1500;
  sample.balance = 3000;
  sample.total = 4500;
  return WhatsappMessage::format(text, sample);
}

}  // namespace template_editor
