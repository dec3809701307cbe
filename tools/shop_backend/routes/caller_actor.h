#pragma once

#include "route_call.h"

#include <nlohmann/json.hpp>

namespace shop_backend {

class AccountStore;

// Who a till write names as the person who did it. A staff member's write names them, as
// their token says, whatever its body gives: no one works in a colleague's name. An
// owner's or admin's write keeps the names its body gives.
class CallerActor {
public:
    // The members of a body that name the person: id and name, and the role where the
    // body has one.
    struct Members {
        const char* id;
        const char* name;
        const char* role = nullptr;
    };

    // Sets the members to the caller when the caller is staff: their id, their account's
    // name (the id when it has none) and their account type.
    static void stamp(const RouteCall& call, AccountStore& accounts, nlohmann::ordered_json& body,
        const Members& members);
};

} // namespace shop_backend
