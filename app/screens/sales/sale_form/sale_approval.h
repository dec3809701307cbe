#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

struct OverrideResult;
struct PosSession;

// When a staff member's discount needs a manager's approval, and what the record then
// carries. Owners, admins and users without a till session never need one.
class SaleApproval {
 public:
  using Json = nlohmann::ordered_json;

  // The discount as a percentage of the bill when it is above the staff member's limit;
  // nothing when no approval is needed (exactly the limit needs none).
  static std::optional<double> percentAboveLimit(qint64 discount, qint64 gross,
                                                 const std::optional<PosSession>& session);
  // The reason the approver reads, with the percentage to one decimal and the limit.
  static QString reason(double percent, double limit);
  // The record's approval fields for an answer of the override dialog.
  static Json fields(const OverrideResult& result);
};
