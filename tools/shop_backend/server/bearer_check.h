#pragma once

#include "session.h"

#include <optional>
#include <string>

namespace shop_backend {

class AccountStore;
class FirebaseIdToken;
class TokenStore;

// Who a bearer token names: a token the backend issued itself (staff sign-ins and the
// test control), or an owner's Firebase ID token. An owner seen for the first time gets
// a shop of their own, named after their user id, since signing up at Firebase creates
// nothing here. A Firebase token never opens a staff account (staff sign in here), nor
// a disabled one.
class BearerCheck {
public:
    BearerCheck(TokenStore& tokens, AccountStore& accounts, const FirebaseIdToken& firebase);

    [[nodiscard]] std::optional<Session> sessionOf(const std::string& token) const;

private:
    TokenStore& tokens_;
    AccountStore& accounts_;
    const FirebaseIdToken& firebase_;
};

} // namespace shop_backend
