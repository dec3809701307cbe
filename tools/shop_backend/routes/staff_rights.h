#pragma once

#include "access.h"
#include "till_staff_store.h"
#include "user_routes.h"

#include <vector>

namespace shop_backend {

class AccountStore;
class Database;
class DocumentStore;
class TokenStore;
struct Session;

// Whether a staff member holds one of the grants a route asks of staff, read from their
// stored user record and till policy at each request, so that a right taken away holds
// at once: a sidebar page is granted by true, "true" in any case or 1 under the record's
// "subscription" "permissions" (the subscription may be stored as JSON text); a policy
// flag is on by the till's own rule.
class StaffRights {
public:
    StaffRights(Database& database, DocumentStore& documents, AccountStore& accounts, TokenStore& tokens);

    [[nodiscard]] bool holdsAny(const Session& caller, const std::vector<StaffGrant>& grants);

private:
    [[nodiscard]] bool holdsPage(const Session& caller, const std::string& pageKey) const;
    [[nodiscard]] bool holdsPolicyFlag(const Session& caller, const std::string& flag);

    UserRoutes users_;
    TillStaffStore till_;
};

} // namespace shop_backend
