#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shop_backend {

class AccountStore;
class DocumentStore;
class TokenStore;

// The accounts' user records: POST "/api/users" creates one under the "id" the caller
// gives, GET "/api/users/<id>" answers the record itself, PUT merges the body's members
// into it. A record belongs to the shop of the caller that created it; to any other shop
// it does not exist. "disabled" (true or false) disables the account of the record's id
// or enables it again; disabling ends every token of the account. A "password" or "pin"
// sent with a record is kept only as its hash and never answered. A staff login's record
// keeps its shop, e-mail and account type, and its password changes only at its own path
// (StaffLoginRoutes).
class UserRoutes {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view collection = "/api/users";
    static constexpr std::string_view recordPath = "/api/users/:id";

    UserRoutes(DocumentStore& store, AccountStore& accounts, TokenStore& tokens);

    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer read(const RouteCall& call) const;
    [[nodiscard]] Answer update(const RouteCall& call) const;
    // Test control: merges {"members"} into record {"id"} of shop {"tenant_id"} past every
    // rule, as an older writer may have left it (a staff record linked to no shop).
    [[nodiscard]] Answer overwrite(const RouteCall& call) const;

    // The record as its writers sent it, when the shop has one with this id.
    [[nodiscard]] std::optional<Json> record(const std::string& tenantId, const std::string& id) const;
    // Every record of the shop, as its writers sent them.
    [[nodiscard]] std::vector<Json> records(const std::string& tenantId) const;
    // Stores a record whose "id" the caller has made sure is new; answers it as stored.
    Json add(const std::string& tenantId, const Json& record) const;
    void erase(const std::string& tenantId, const std::string& id) const;
    // The demo owner's and staff member's records, when the demo shop has none.
    void loadDemoRecords() const;

private:
    // The stored document of the record, with the store's own "_id".
    [[nodiscard]] std::optional<Json> find(const std::string& tenantId, const std::string& id) const;
    // A staff member's account that signs in with a password.
    [[nodiscard]] bool isLogin(const std::string& tenantId, const std::string& id) const;
    // Disables or enables the account of the record, when the fields say so.
    void applyDisabled(const std::string& tenantId, const std::string& id, const Json& fields) const;

    DocumentStore& store_;
    AccountStore& accounts_;
    TokenStore& tokens_;
};

} // namespace shop_backend
