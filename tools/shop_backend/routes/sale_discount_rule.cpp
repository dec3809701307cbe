#include "sale_discount_rule.h"

#include "approval_routes.h"
#include "minor_units.h"
#include "record_schema.h"
#include "till_policy.h"
#include "till_request.h"
#include "till_staff_store.h"

namespace shop_backend {

namespace {

// The amount under `name` in minor units: 0 when it is absent or null, none when it is
// no amount.
std::optional<std::int64_t> amountOf(const SaleDiscountRule::Json& sale, const char* name)
{
    const auto found = sale.find(name);
    if (found == sale.end() || found->is_null())
        return 0;
    return MinorUnits::of(*found);
}

bool givesAnyDiscount(const RouteCall& call)
{
    const std::string& type = call.caller().accountType;
    return type == "owner" || type == "admin";
}

} // namespace

SaleDiscountRule::SaleDiscountRule(TillStaffStore& staff, const ApprovalRoutes& approvals)
    : staff_(staff)
    , approvals_(approvals)
{
}

std::optional<Answer> SaleDiscountRule::refusal(const RouteCall& call, const Json& sale,
    const std::string& usedFor) const
{
    const auto discount = amountOf(sale, "discount");
    const auto gross = amountOf(sale, "gross_amount");
    if (!discount || !gross)
        return RecordSchema::refused("\"discount\" and \"gross_amount\" must be amounts");
    const auto limit = limitPct(call);
    // discount / gross * 100 > limit, without rounding: exactly at the limit passes.
    if (*discount <= 0 || !limit
        || static_cast<long double>(*discount) * 100 <= static_cast<long double>(*limit) * *gross)
        return std::nullopt;
    const std::string approval = TillRequest::text(sale, "discount_approval");
    if (approval == "pending")
        return std::nullopt;
    if (approval != "online")
        return TillRequest::breach("DISCOUNT_ABOVE_LIMIT", "The discount is above the caller's limit and not approved");
    const std::string approvalId = TillRequest::text(sale, "discount_approval_id");
    if (approvalId.empty())
        return TillRequest::breach("APPROVAL_NOT_FOUND", "An online approval needs its \"discount_approval_id\"");
    return approvals_.redeem(
        call, approvalId, "discount", *discount, TillRequest::text(sale, "discount_approved_by"), usedFor);
}

std::optional<double> SaleDiscountRule::limitPct(const RouteCall& call) const
{
    if (givesAnyDiscount(call))
        return std::nullopt;
    const auto member = staff_.member(call.caller().tenantId, call.caller().userId);
    return TillPolicy(member ? member->policy : Json::object(), false).maxDiscountPct();
}

} // namespace shop_backend
