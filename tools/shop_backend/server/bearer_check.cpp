/*
 * Turns a bearer token into a session by asking the token store first and Firebase second,
 * creating an owner's tenant and account on the way.
 */
#include "bearer_check.h"

#include "account_store.h"
#include "firebase_id_token.h"
#include "token_store.h"

namespace shop_backend {

// All three are kept by reference and must outlive the check.
BearerCheck::BearerCheck(TokenStore& tokens, AccountStore& accounts, const FirebaseIdToken& firebase)
    : tokens_(tokens)
    , accounts_(accounts)
    , firebase_(firebase)
{
}

std::optional<Session> BearerCheck::sessionOf(const std::string& token) const
{
    if (token.empty())
        return std::nullopt;
    if (auto session = tokens_.find(token))
        return session;
    const auto identity = firebase_.identityOf(token);
    if (!identity)
        return std::nullopt;
    // The e-mail is left off the backend's user: it may already belong to a staff account here.
    accounts_.addTenantIfMissing(identity->userId, identity->email);
    accounts_.addUserIfMissing({identity->userId, identity->userId, "", identity->email, "owner", std::nullopt});
    // Read back, not assumed: the add leaves an account that already exists as it is, and that one
    // may be disabled or staff.
    const auto account = accounts_.findById(identity->userId);
    if (!account || account->disabled || account->accountType == "staff")
        return std::nullopt;
    return Session {account->id, account->tenantId, account->accountType, {}, true};
}

} // namespace shop_backend
