#pragma once

#include "session.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

// Who may write which user record of a shop, beyond the roles that the routes allow:
//   - only the owner gives a record the account type "owner", and only their own;
//   - staff write their own record only, and none of its protected members;
//   - the protected members of the owner's record are the owner's alone.
// Protected are the members that say what an account may do and which shop it belongs
// to: its account type, its permissions, its shop, and whether it is disabled. Sending
// a protected member with the value it already has changes nothing and is allowed.
class UserRecordRules {
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static bool isProtected(std::string_view member);
    // The record's account type, under either of its names; empty when it has none.
    [[nodiscard]] static std::string accountTypeOf(const Json& record);

    // Why `caller` may not create `record`; nothing when it may.
    [[nodiscard]] static std::optional<std::string> refuseCreate(const Session& caller, const Json& record);
    // Why `caller` may not merge `changes` into `stored`; nothing when it may.
    [[nodiscard]] static std::optional<std::string> refuseUpdate(const Session& caller, const Json& stored,
        const Json& changes);
    // Why `changes` may not be merged into a staff login's record `stored`: a login keeps
    // its shop, e-mail and account type, and its password has a path of its own.
    [[nodiscard]] static std::optional<std::string> refuseLoginUpdate(const Json& stored, const Json& changes);
};

} // namespace shop_backend
