#pragma once

#include "answer.h"
#include "route_call.h"
#include "sale_amounts.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace shop_backend {

class ApprovalRoutes;
class TillStaffStore;

// How much of a sale's gross (SaleAmounts) a staff member may give away. Up to their till
// policy's "max_discount_pct" (10 when the policy holds no number) the sale passes; above
// it the sale carries "discount_approval": "pending" (the cashier went on without
// approval; the owner rules on it later) or "online" with the "discount_approval_id" of
// an approval that this shop's approver gave the caller for a discount of at least this
// much, unused until now. Owners and admins give any discount. A change of a sale is held
// to the lower of the caller's limit and the one the sale was stored with, and keeps the
// approval it was stored with only while that covers the discount.
class SaleDiscountRule {
public:
    using Json = nlohmann::ordered_json;

    // The member of a stored sale that keeps the limit it is held to.
    static constexpr const char* kLimitPct = "limit_pct";

    SaleDiscountRule(TillStaffStore& staff, const ApprovalRoutes& approvals);

    // The 422 refusal of the discount of `sale`, made new or, from `before`, changed; or
    // none. An approval it accepts is spent on the sale named `usedFor`.
    [[nodiscard]] std::optional<Answer> refusal(const RouteCall& call, const Json& sale,
        const SaleAmounts::Figures& figures, const Json* before, const std::string& usedFor) const;

    // The limit in percent of a sale's gross that `sale` is held to: the caller's, as
    // their policy holds it now, and for a change of `before` the lower of that and the
    // one `before` was stored with; none when neither holds one (owners and admins).
    [[nodiscard]] std::optional<double> limitPct(const RouteCall& call, const Json* before) const;

private:
    [[nodiscard]] std::optional<Answer> refuseApproval(const RouteCall& call, const Json& sale,
        std::int64_t discount, const Json* before, const std::string& usedFor) const;

    TillStaffStore& staff_;
    const ApprovalRoutes& approvals_;
};

} // namespace shop_backend
