#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

class QWidget;

// The cards only a repair job's receipt has: the customer, the repair, and its money
// (total, advance and what is still owed; no tax, no discount).
class RepairReceiptCards {
 public:
  static QWidget* customerDetails(const nlohmann::ordered_json& record);
  static QWidget* repairDetails(const nlohmann::ordered_json& record);
  static QWidget* financialSummary(const nlohmann::ordered_json& record, const QString& currency);

  // "Male / 40 Yrs", "Male", "/ 40 Yrs" (the age kept left to right in Arabic);
  // nothing when the record has neither gender nor age.
  static std::optional<QString> genderLine(const nlohmann::ordered_json& record);
};
