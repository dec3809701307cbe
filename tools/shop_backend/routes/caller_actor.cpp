/*
 * Overwrites the naming members of a staff caller's body with the session's own id, account name
 * and type, and leaves the body of other account types untouched.
 */
#include "caller_actor.h"

#include "account_store.h"

namespace shop_backend {

void CallerActor::stamp(const RouteCall& call, AccountStore& accounts, nlohmann::ordered_json& body,
    const Members& members)
{
    const Session& caller = call.caller();
    if (caller.accountType != "staff")
        return;
    const auto account = accounts.findById(caller.userId);
    body[members.id] = caller.userId;
    body[members.name] = account && !account->displayName.empty() ? account->displayName : caller.userId;
    // A null role means the body has no such member, so none is added.
    if (members.role != nullptr)
        body[members.role] = caller.accountType;
}

} // namespace shop_backend
