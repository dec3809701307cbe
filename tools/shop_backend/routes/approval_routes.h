#pragma once

#include "answer.h"
#include "route_call.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

class ApprovalStore;
class TerminalStore;
class TillStaffStore;

// A manager's approval at the till, given by PIN:
//   POST /api/pos/approvals  {"user_id", "approver_id", "pin", "action" ("discount" or
//        "cash_out"), "amount" (currency units), "requested_by"} -> {"success",
//        "approval_id", "approved_by", "approved_by_name"}
// The approver is the shop's owner or a person whose policy makes them an approver, and
// never the caller, who is the requester. The terminal is the body's "terminal_id", else
// the X-Terminal-Id header. A wrong PIN answers 401; after five wrong PINs within ten
// minutes for one approver, or by one requester, at whichever terminals of the shop,
// every such try answers 429 until the oldest falls out of the window.
class ApprovalRoutes {
public:
    ApprovalRoutes(ApprovalStore& approvals, TillStaffStore& staff, TerminalStore& terminals);

    [[nodiscard]] Answer approve(const RouteCall& call) const;
    // Spends the approval on one write (`usedFor` names it) of the caller's for `amount`
    // minor units at most, or answers the 422 refusal; `approvedBy`, when not empty, must
    // name the approver.
    [[nodiscard]] std::optional<Answer> redeem(const RouteCall& call, const std::string& approvalId,
        std::string_view action, std::int64_t amount, const std::string& approvedBy, const std::string& usedFor) const;
    // For a change of a write the approval was spent on: the 422 refusal unless it is the
    // shop's approval of `action` and still covers `amount` minor units.
    [[nodiscard]] std::optional<Answer> refuseBeyond(const RouteCall& call, const std::string& approvalId,
        std::string_view action, std::int64_t amount) const;

private:
    [[nodiscard]] std::optional<Answer> refuseApprover(const RouteCall& call, const std::string& approverId) const;
    [[nodiscard]] std::optional<Answer> refusePin(const RouteCall& call, const std::string& approverId,
        const std::string& terminalId, const std::string& pin) const;

    ApprovalStore& approvals_;
    TillStaffStore& staff_;
    TerminalStore& terminals_;
};

} // namespace shop_backend
