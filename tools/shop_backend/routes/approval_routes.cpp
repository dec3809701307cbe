/*
 * Grants a till approval once a second person's PIN has been checked, and later lets one write
 * spend it. approve runs its checks from the cheapest body fields down to the PIN and stores the
 * approval last, so a refused request leaves no approval behind. redeem reads the stored approval
 * back, compares it with the write and marks it used; refuseBeyond repeats part of that comparison
 * without spending anything. The checks share one convention: an empty optional means go on, and a
 * held Answer is the refusal to send.
 */
#include "approval_routes.h"

#include "approval_store.h"
#include "callers_shop.h"
#include "minor_units.h"
#include "password_hash.h"
#include "request_body.h"
#include "till_policy.h"
#include "till_request.h"
#include "till_staff_store.h"

#include <chrono>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// The count is compared with >= before the PIN is looked at, so five recorded failures already
// block the sixth try.
constexpr std::int64_t pinTriesPerWindow = 5;
constexpr std::chrono::minutes pinWindow {10};

bool isApprovalAction(const std::string& action)
{
    // The word is stored with the approval and compared exactly in redeem and refuseBeyond, so a
    // new action must be spelt the same by the writes that spend it.
    return action == "discount" || action == "cash_out";
}

std::optional<Answer> refuseAbove(const ApprovalStore::Approval& approval, std::int64_t amount)
{
    // The limit itself is covered: an approval of 500 minor units passes 500 and refuses 501.
    if (amount > approval.amount)
        return TillRequest::breach("APPROVAL_AMOUNT_EXCEEDED", "The amount is more than was approved");
    return std::nullopt;
}

} // namespace

ApprovalRoutes::ApprovalRoutes(ApprovalStore& approvals, TillStaffStore& staff, TerminalStore& terminals)
    : approvals_(approvals)
    , staff_(staff)
    , terminals_(terminals)
{
}

Answer ApprovalRoutes::approve(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    const std::string action = TillRequest::text(*body, "action");
    if (!isApprovalAction(action))
        return Answer::badRequest("\"action\" must be \"discount\" or \"cash_out\"");
    // A missing key is handed over as JSON null, so an absent amount and a malformed one are
    // judged in the same place.
    const auto amount = MinorUnits::amount(body->value("amount", Json()));
    if (!amount)
        return Answer::badRequest("\"amount\" must be an amount of 0 or more");
    const std::string approverId = TillRequest::text(*body, "approver_id");
    const std::string pin = TillRequest::text(*body, "pin");
    if (approverId.empty() || pin.empty())
        return Answer::badRequest("\"approver_id\" and \"pin\" must be non-empty text");
    std::string terminalId = TillRequest::text(*body, "terminal_id");
    if (terminalId.empty())
        terminalId = call.terminal;
    if (auto refusal = TillRequest::refuseTerminal(terminals_, call, terminalId))
        return std::move(*refusal);
    // The requester comes from the session; the body's "requested_by" can only confirm it, never
    // choose someone else.
    const std::string& requester = call.caller().userId;
    if (body->contains("requested_by") && TillRequest::text(*body, "requested_by") != requester)
        return TillRequest::breach("REQUESTER_NOT_CALLER", "\"requested_by\" must be the caller");
    // This has to come before the PIN check: naming someone who may not approve is refused here,
    // and no PIN failure is recorded against them.
    if (auto refusal = refuseApprover(call, approverId))
        return std::move(*refusal);
    if (auto refusal = refusePin(call, approverId, terminalId, pin))
        return std::move(*refusal);
    const std::string& tenantId = call.caller().tenantId;
    const std::string id = approvals_.grant({tenantId, action, requester, approverId, *amount});
    return {200,
        {{"success", true}, {"approval_id", id}, {"approved_by", approverId},
            {"approved_by_name", staff_.member(tenantId, approverId)->name}}};
}

// The approver is looked up within the caller's own shop, so the id of a person in another shop
// counts as not an approver.
std::optional<Answer> ApprovalRoutes::refuseApprover(const RouteCall& call, const std::string& approverId) const
{
    if (approverId == call.caller().userId)
        return TillRequest::breach("SELF_APPROVAL", "No one approves their own request");
    const auto approver = staff_.member(call.caller().tenantId, approverId);
    if (!approver || !TillPolicy(approver->policy, approver->role == "owner").isApprover())
        return TillRequest::breach("NOT_AN_APPROVER", "Only the owner or an approver of the shop approves");
    return std::nullopt;
}

// Counts failures for the approver and by the requester separately, and either count alone blocks.
// While blocked, even the right PIN answers 429, and the try is not recorded, so repeated tries do
// not prolong the block.
std::optional<Answer> ApprovalRoutes::refusePin(const RouteCall& call, const std::string& approverId,
    const std::string& terminalId, const std::string& pin) const
{
    const std::string& tenantId = call.caller().tenantId;
    const std::string& requesterId = call.caller().userId;
    const auto failures = approvals_.recentPinFailures(tenantId, approverId, requesterId, pinWindow);
    if (failures.forApprover >= pinTriesPerWindow || failures.byRequester >= pinTriesPerWindow)
        return Answer::failure(429, "TOO_MANY_PIN_ATTEMPTS", "Too many wrong PINs; try again later");
    const auto stored = staff_.pinHash(tenantId, approverId);
    // An approver without a stored PIN takes the same path as a wrong PIN: the try is recorded and
    // answers 401.
    if (stored && PasswordHash::matches(*stored, pin))
        return std::nullopt;
    approvals_.addPinFailure({tenantId, approverId, requesterId, terminalId});
    return Answer::failure(401, "WRONG_PIN", "The PIN is not the approver's");
}

// Every comparison comes before the approval is spent, so a refused write leaves it usable for a
// later one that fits.
std::optional<Answer> ApprovalRoutes::redeem(const RouteCall& call, const std::string& approvalId,
    std::string_view action, std::int64_t amount, const std::string& approvedBy, const std::string& usedFor) const
{
    const std::string& tenantId = call.caller().tenantId;
    const auto approval = approvals_.find(tenantId, approvalId);
    if (!approval)
        return TillRequest::breach("APPROVAL_NOT_FOUND", "The shop has no such approval");
    if (approval->used)
        return TillRequest::breach("APPROVAL_USED", "The approval was used already");
    // Only the person who asked for the approval may spend it, and only on the action it was given
    // for.
    if (approval->action != action || approval->requestedBy != call.caller().userId)
        return TillRequest::breach("APPROVAL_NOT_FOR_THIS", "The approval was given for another action or person");
    if (!approvedBy.empty() && approvedBy != approval->approvedBy)
        return TillRequest::breach("APPROVAL_NOT_FOR_THIS", "The approval was given by another approver");
    // approve grants no such pair, but the stored record is checked again here before it counts.
    if (approval->approvedBy == approval->requestedBy)
        return TillRequest::breach("SELF_APPROVAL", "No one approves their own request");
    if (auto refusal = refuseAbove(*approval, amount))
        return refusal;
    // Another write may have spent it since it was read.
    if (!approvals_.use(tenantId, approvalId, usedFor))
        return TillRequest::breach("APPROVAL_USED", "The approval was used already");
    return std::nullopt;
}

// Neither the used mark nor the requester is looked at: the approval is already spent on the write
// being changed, and another person may be making the change. An approval of another action is
// answered as not found.
std::optional<Answer> ApprovalRoutes::refuseBeyond(const RouteCall& call, const std::string& approvalId,
    std::string_view action, std::int64_t amount) const
{
    const auto approval = approvals_.find(call.caller().tenantId, approvalId);
    if (!approval || approval->action != action)
        return TillRequest::breach("APPROVAL_NOT_FOUND", "The shop has no such approval");
    return refuseAbove(*approval, amount);
}

} // namespace shop_backend
