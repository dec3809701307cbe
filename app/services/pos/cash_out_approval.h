#pragma once

#include <optional>

#include <QString>

// A manager's approval, granted by the backend, of a cash-out the till's policy refuses:
// the movement names it, and the backend spends it on that movement alone.
struct CashOutApproval {
  QString approvalId;
  // The approver as the backend names them.
  std::optional<QString> approvedBy{};
};
