#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace shop_backend {

class ApprovalRoutes;
class TillStaffStore;

// How much of a sale's gross a staff member may give away. Up to their till policy's
// "max_discount_pct" of "gross_amount" (10 when the policy holds no number) the sale
// passes; above it the sale carries "discount_approval": "pending" (the cashier went on
// without approval; the owner rules on it later) or "online" with the
// "discount_approval_id" of an approval that this shop's approver gave the caller for a
// discount of at least this much, unused until now. Owners and admins give any discount.
// A sale with a discount but no gross gives away more than any share of it.
class SaleDiscountRule {
public:
    using Json = nlohmann::ordered_json;

    SaleDiscountRule(TillStaffStore& staff, const ApprovalRoutes& approvals);

    // The 422 refusal of the sale's discount, or none; an approval it accepts is spent on
    // the sale named `usedFor`.
    [[nodiscard]] std::optional<Answer> refusal(const RouteCall& call, const Json& sale,
        const std::string& usedFor) const;

    // The caller's limit in percent of a sale's gross, as the caller's policy holds it now;
    // none for owners and admins.
    [[nodiscard]] std::optional<double> limitPct(const RouteCall& call) const;

private:

    TillStaffStore& staff_;
    const ApprovalRoutes& approvals_;
};

} // namespace shop_backend
