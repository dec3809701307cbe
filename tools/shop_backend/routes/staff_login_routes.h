#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

class AccountStore;
class TillStaffStore;
class TokenStore;
class UserRoutes;

// The staff logins of a shop, which its owner and admins manage:
//   GET "/api/users?parent_id=<shop>"  {"data": [each staff record in its read form:
//        "id", "shop_name", "email", "shop_contact_number", "account_type", "created_at",
//        "subscription"]}
//   POST "/api/users" with "accountType" "staff" and no "id": a new account that signs in
//        with "email" and "password" (kept only as its hash), and its record without the
//        password; 400 {"message": "EMAIL_EXISTS"} when the e-mail is taken in any letter
//        case, 400 for an e-mail or password that the application would refuse
//   PUT "/api/users/<id>/password" {"password"}: a new hash, and every token of the login ends
//   DELETE "/api/users/<id>": the account, its record, its till policy and its tokens
// The last two only for a staff login of the caller's shop, never the owner or the caller.
// A shop named in the query ("parent_id") or the body ("branchId") must be the caller's.
// Creation and a new password commit in part (Route::Commit::Part): a password's hash is
// made before the commit that the writes share.
class StaffLoginRoutes {
public:
    using Json = nlohmann::ordered_json;

    StaffLoginRoutes(const UserRoutes& records, AccountStore& accounts, TokenStore& tokens, TillStaffStore& till);

    // Whether a POST on the users' collection is a new login rather than a record by "id".
    [[nodiscard]] static bool isNewLogin(const Json& body);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer changePassword(const RouteCall& call) const;
    [[nodiscard]] Answer remove(const RouteCall& call) const;

private:
    // The refusal when the path's id is not a staff login the caller may change.
    [[nodiscard]] std::optional<Answer> refuseMember(const RouteCall& call) const;

    const UserRoutes& records_;
    AccountStore& accounts_;
    TokenStore& tokens_;
    TillStaffStore& till_;
};

} // namespace shop_backend
