/*
 * Decides whether a caller may give a sale's discount. The limit is worked out first; a discount
 * within it needs nothing more, and one above it must be marked pending or carry an online
 * approval, which is either checked again or redeemed through ApprovalRoutes. An empty result
 * means the sale may go on.
 */
#include "sale_discount_rule.h"

#include "approval_routes.h"
#include "till_policy.h"
#include "till_request.h"
#include "till_staff_store.h"

namespace shop_backend {

namespace {

constexpr const char* kApproval = "discount_approval";
constexpr const char* kApprovalId = "discount_approval_id";

} // namespace

// Keeps references only, so both objects must outlive the rule.
SaleDiscountRule::SaleDiscountRule(TillStaffStore& staff, const ApprovalRoutes& approvals)
    : staff_(staff)
    , approvals_(approvals)
{
}

std::optional<Answer> SaleDiscountRule::refusal(const RouteCall& call, const Json& sale,
    const SaleAmounts::Figures& figures, const Json* before, const std::string& usedFor) const
{
    // With a limit of 10 and a gross of 20000, a discount of 2000 passes (200000 against 200000)
    // and 2001 needs an approval.
    const auto limit = limitPct(call, before);
    // discount / gross * 100 > limit, without rounding: exactly at the limit passes.
    if (figures.discount <= 0 || !limit
        || static_cast<long double>(figures.discount) * 100 <= static_cast<long double>(*limit) * figures.gross)
        return std::nullopt;
    const std::string approval = TillRequest::text(sale, kApproval);
    if (approval == "pending")
        return std::nullopt;
    if (approval != "online")
        return TillRequest::breach("DISCOUNT_ABOVE_LIMIT", "The discount is above the caller's limit and not approved");
    return refuseApproval(call, sale, figures.discount, before, usedFor);
}

std::optional<Answer> SaleDiscountRule::refuseApproval(const RouteCall& call, const Json& sale,
    std::int64_t discount, const Json* before, const std::string& usedFor) const
{
    const std::string approvalId = TillRequest::text(sale, kApprovalId);
    if (approvalId.empty())
        return TillRequest::breach("APPROVAL_NOT_FOUND", "An online approval needs its \"discount_approval_id\"");
    // The approval the sale was stored with was spent on it then.
    if (before != nullptr && TillRequest::text(*before, kApproval) == "online"
        && TillRequest::text(*before, kApprovalId) == approvalId)
        return approvals_.refuseBeyond(call, approvalId, "discount", discount);
    // This spends the approval, so a changed sale that keeps its stored one must have returned
    // above.
    return approvals_.redeem(
        call, approvalId, "discount", discount, TillRequest::text(sale, "discount_approved_by"), usedFor);
}

std::optional<double> SaleDiscountRule::limitPct(const RouteCall& call, const Json* before) const
{
    std::optional<double> limit;
    if (!TillRequest::byOwner(call)) {
        const auto member = staff_.member(call.caller().tenantId, call.caller().userId);
        // A caller with no staff record is held to what an empty policy gives.
        limit = TillPolicy(member ? member->policy : Json::object(), false).maxDiscountPct();
    }
    if (before != nullptr) {
        const auto stored = before->find(kLimitPct);
        // The lower limit wins: 10 now and 5 stored gives 5. An owner starts with none, so a
        // stored number holds for them too.
        if (stored != before->end() && stored->is_number() && (!limit || stored->get<double>() < *limit))
            limit = stored->get<double>();
    }
    return limit;
}

} // namespace shop_backend
