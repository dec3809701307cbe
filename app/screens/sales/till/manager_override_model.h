#pragma once

#include <vector>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/sales/till/override_result.h"
#include "services/http/api_result.h"

struct PosSession;

// Someone who may approve what the till policy refuses.
struct OverrideApprover {
  QString staffId;
  QString name;
  QString role;

  bool isOwner() const { return role == QLatin1String("owner"); }
};

// What the requester asks an approver to allow.
struct OverrideRequest {
  QString action{};  // "discount" or "cash_out"
  QString reason{};
  double amount = 0;  // currency units
  bool allowPending = false;
};

// The backend's word on an approval: granted, or the key of the message that says why not.
struct OverrideAnswer {
  std::optional<OverrideResult> granted{};
  const char* messageKey = nullptr;
};

// The rules of the manager override: who may approve, when a PIN may be sent, what is
// sent, and what the answer means. The PIN goes into the request body only; nothing here
// keeps it.
class ManagerOverrideModel {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr qsizetype kMinPinLength = 4;
  static constexpr int kMaxPinLength = 8;
  // Never kept in the outbox: an approval is only worth something while the approver is
  // at the till.
  static constexpr const char* kApprovalsPath = "/api/pos/approvals";

  // The owners and approvers among the cached staff (in their order), the requester left
  // out. An approver flag counts only as the number 1 or true: other spellings are not
  // trusted to grant this power.
  static QList<OverrideApprover> approversFrom(const std::vector<Json>& staff, const QString& requesterId);
  // The key of the message that keeps the PIN from being sent; null when it may be sent.
  static const char* pinProblem(const std::optional<QString>& approverId, const QString& pin);
  static Json requestBody(const PosSession& session, const QString& approverId, const QString& pin,
                          const OverrideRequest& request);
  static OverrideAnswer answerOf(const ApiResult& result);
};
