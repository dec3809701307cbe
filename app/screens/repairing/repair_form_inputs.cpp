/*
 * Turns a stored job's JSON into the texts an edit form starts with. forEdit copies the fields one
 * by one and sends both dates through formatDate, which changes their form or leaves them empty.
 */
#include "screens/repairing/repair_form_inputs.h"

#include <utility>

#include "core/json_values.h"
#include "screens/repairing/repair_form_rules.h"

RepairFormInputs RepairFormInputs::forEdit(QString id, const nlohmann::ordered_json& record) {
  const auto text = [&record](const char* key) { return json_values::textOrEmpty(json_values::member(record, key)); };
  RepairFormInputs inputs;
  inputs.values.name = text("name");
  inputs.values.whatsappNumber = text("whatsapp_number");
  inputs.values.remarks = text("remarks");
  inputs.values.totalAmount = text("total_amount");
  inputs.values.advanceAmount = text("advance_amount");
  inputs.values.balance = text("balance");
  inputs.values.date = formatDate(json_values::member(record, "date"));
  inputs.values.dueDate = formatDate(json_values::member(record, "due_date"));
  inputs.id = std::move(id);
  // Kept optional, unlike the other fields, so the form can tell that a job has no serial.
  inputs.serial = json_values::optionalText(json_values::member(record, "serial"));
  return inputs;
}

QString RepairFormInputs::formatDate(const nlohmann::ordered_json& value) {
  // Must come before the read below: get<std::string>() throws on null, a number or any other
  // type.
  if (!value.is_string()) {
    return {};
  }
  // For example, "2024-03-05" becomes "05/03/2024"; a text that gives no day becomes empty.
  const std::optional<QDate> day = RepairFormRules::isoDay(QString::fromStdString(value.get<std::string>()));
  return day ? RepairFormRules::formDate(*day) : QString();
}
