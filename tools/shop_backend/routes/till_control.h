#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class AccountStore;
class AreaRegistry;
class ShiftStore;
class TillStaffStore;

// The till's part of the test control:
//   POST /__test/till/staff {"tenant_id", "user_id", "name"?, "role"?, "policy"?, "pin"?}
//        adds the person when the shop lacks them (as staff unless "role" says otherwise)
//        and sets what the body gives: their account type, till policy and PIN
//   POST /__test/till/shop  {"tenant_id", "settings"?, "last_z_seq"?}
class TillControl {
public:
    struct Stores {
        AccountStore& accounts;
        TillStaffStore& staff;
        ShiftStore& shifts;
    };

    static void addTo(AreaRegistry& registry, const Stores& stores);

    explicit TillControl(const Stores& stores);

    [[nodiscard]] Answer setStaff(const RouteCall& call) const;
    [[nodiscard]] Answer setShop(const RouteCall& call) const;

private:
    Stores stores_;
};

} // namespace shop_backend
