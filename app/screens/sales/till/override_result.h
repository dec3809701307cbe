#pragma once

#include <optional>

#include <QString>

// What a manager override answered: approved by an approver (with the backend's record of
// the approval, which the guarded write names), or the requester chose to go on pending.
struct OverrideResult {
  bool approved = false;
  // The approver's id as the backend names it.
  std::optional<QString> approvedBy{};
  std::optional<QString> approvedByName{};
  bool pending = false;
  std::optional<QString> approvalId{};
};
