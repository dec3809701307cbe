/*
 * Builds the JSON body of a repair job from the form's texts, trimming what the user types and
 * turning form dates into the order the body uses.
 */
#include "services/repairing/repair_record.h"

#include <QStringList>

RepairRecord::Json RepairRecord::body(const Fields& fields) {
  const auto text = [](const QString& value) { return Json(value.trimmed().toStdString()); };
  // Values sent under several names are computed once, so that the copies cannot differ.
  const Json whatsapp = text(fields.whatsappNumber);
  const Json total = text(fields.totalAmount);
  const Json advance = text(fields.advanceAmount);
  const Json dueDate = wireDate(fields.dueDate).toStdString();
  return Json{
      {"user_id", fields.shopId ? Json(fields.shopId->toStdString()) : Json()},
      {"name", text(fields.name)},
      {"whatsapp_number", whatsapp},
      {"whatsappNumber", whatsapp},
      {"contact_number", whatsapp},
      {"remarks", text(fields.remarks)},
      {"serial", fields.serial.toStdString()},
      {"total_amount", total},
      {"totalAmount", total},
      {"advance_amount", advance},
      {"advanceAmount", advance},
      {"balance", fields.balance.toStdString()},
      {"date", wireDate(fields.date).toStdString()},
      {"due_date", dueDate},
      {"dueDate", dueDate},
  };
}

QString RepairRecord::wireDate(const QString& formDate) {
  if (formDate.trimmed().isEmpty()) {
    return {};
  }
  const QStringList parts = formDate.split(QLatin1Char('/'));
  if (parts.size() != 3) {
    return formDate;
  }
  // Reverses the parts: day "5" and month "3" end the result as "-03-05". Nothing checks that the
  // parts are numbers or a real date, so three parts of other text are rearranged as well.
  return parts[2] + QLatin1Char('-') + parts[1].rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') +
         parts[0].rightJustified(2, QLatin1Char('0'));
}
