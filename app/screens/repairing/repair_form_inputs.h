#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

#include "screens/repairing/repair_form_model.h"

// What a repair form opens with: nothing for a new job; for an edit, the stored job's
// id, its values and its serial.
struct RepairFormInputs {
  RepairFormModel::Values values{};
  QString id{};  // empty for a new job
  std::optional<QString> serial{};

  // The form of the edit page over a stored job as the register received it. Amounts
  // and the balance may be stored as numbers; dates go through formatDate, and a date
  // left empty makes the form start on today or tomorrow.
  static RepairFormInputs forEdit(QString id, const nlohmann::ordered_json& record);
  // A stored date as the form shows it, "dd/MM/yyyy": an ISO-8601 date or date-time (a
  // zoned one on its UTC day); the empty text for anything else.
  static QString formatDate(const nlohmann::ordered_json& value);
};
