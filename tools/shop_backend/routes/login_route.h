#pragma once

#include "account_store.h"
#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace shop_backend {

class LoginThrottle;
class TokenStore;
class UserRoutes;

// POST "/api/users/login" {"email", "password"}: how staff and admins get a bearer token,
// so it needs none. Owners sign in through Firebase Authentication; to any e-mail that is
// not a staff or admin account with a password, the answer is {"success": true,
// "isStaff": false}, the same whether the e-mail is known or not.
//   right password: {"success": true, "isStaff": true, "token", "data": the account object}
//   wrong password, or a disabled account: 401 {"success": false, "message": "Invalid
//        password", "code"}, so that no answer tells a right password from a wrong one
//   too many wrong passwords for the account or from the address (LoginThrottle): 429
//        "TOO_MANY_ATTEMPTS" with Retry-After, and the password is not checked
// It commits in part (Route::Commit::Part): the password's hash holds up no write.
// The account object is the account's user record as the account itself reads it at
// "/api/users/<id>", with "id", "email" and "account_type" from the account when the
// record lacks them; without a record, those three with "shop_name" and "owner_id".
// POST "/api/users/logout" ends the caller's bearer token: {"success": true}.
class LoginRoute {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view path = "/api/users/login";
    static constexpr std::string_view logoutPath = "/api/users/logout";

    LoginRoute(AccountStore& accounts, TokenStore& tokens, const UserRoutes& users, LoginThrottle& throttle);

    [[nodiscard]] Answer logIn(const RouteCall& call) const;
    // Ends the caller's token; the account's other sessions keep theirs.
    [[nodiscard]] Answer logOut(const RouteCall& call) const;

private:
    [[nodiscard]] Answer logIn(const std::string& email, const std::string& password, const RouteCall& call) const;
    [[nodiscard]] Json accountObject(const AccountStore::User& account) const;

    AccountStore& accounts_;
    TokenStore& tokens_;
    const UserRoutes& users_;
    LoginThrottle& throttle_;
};

} // namespace shop_backend
