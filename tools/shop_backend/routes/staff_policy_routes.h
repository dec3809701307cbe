#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

class AccountStore;
class TillStaffStore;

// The till policies of a shop's people, which the till's bootstrap and approvals read:
//   GET "/api/pos/staff/policies"  {"owner": {"staff_id", "has_pin"}, "staff": [{"staff_id",
//        "name", "policy": the staff member's policy over the defaults, with "has_pin"}]}
//   PUT "/api/pos/staff/<id>/policy"  {"user_id", and any of: "max_discount_pct" (null or
//        0 to 100), "max_cash_out_amount" (null or 0 or more), the flags "can_view_x_report",
//        "blind_close", "is_approver" and "can_cash_out" (0 or 1), "pin" (4 to 8 digits,
//        kept only as its PasswordHash)} -> {"success", "staff_id", "policy"}
// The id is the shop's owner or one of its staff. No answer carries a PIN or its hash.
class StaffPolicyRoutes {
public:
    using Json = nlohmann::ordered_json;

    StaffPolicyRoutes(AccountStore& accounts, TillStaffStore& till);

    [[nodiscard]] Answer policies(const RouteCall& call) const;
    [[nodiscard]] Answer save(const RouteCall& call) const;

    // Why the change of one policy key is refused; nothing when it is allowed.
    [[nodiscard]] static std::optional<std::string> refuseChange(const std::string& key, const Json& value);

private:
    [[nodiscard]] Json policyOf(const std::string& tenantId, const std::string& userId, const Json& own) const;
    [[nodiscard]] bool hasPin(const std::string& tenantId, const std::string& userId) const;

    AccountStore& accounts_;
    TillStaffStore& till_;
};

} // namespace shop_backend
