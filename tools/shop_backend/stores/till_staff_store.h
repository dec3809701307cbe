#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// What the till needs to know of a shop's people and the shop itself: each person's till
// policy and approval PIN (kept hashed like a password), and the shop's till settings.
// The people themselves are the shop's accounts.
class TillStaffStore {
public:
    using Json = nlohmann::ordered_json;
    struct Member {
        std::string id;
        std::string name;
        std::string role; // the account type
        Json policy; // only the keys set for this person; an object
    };

    explicit TillStaffStore(Database& database);

    // The shop's enabled accounts by name, regardless of case.
    [[nodiscard]] std::vector<Member> staffOf(const std::string& tenantId);
    [[nodiscard]] std::optional<Member> member(const std::string& tenantId, const std::string& userId);
    void setPolicy(const std::string& tenantId, const std::string& userId, const Json& policy);
    // Stored in PasswordHash form.
    void setPinHash(const std::string& tenantId, const std::string& userId, const std::string& pinHash);
    // The PasswordHash form of the person's PIN; none when they have no PIN.
    [[nodiscard]] std::optional<std::string> pinHash(const std::string& tenantId, const std::string& userId);
    // The person's policy and PIN go.
    void remove(const std::string& tenantId, const std::string& userId);
    [[nodiscard]] bool hasEntry(const std::string& tenantId, const std::string& userId);

    // An object; empty when the shop has none.
    [[nodiscard]] Json settings(const std::string& tenantId);
    void setSettings(const std::string& tenantId, const Json& settings);

    void clear();

private:
    [[nodiscard]] std::vector<Member> members(const std::string& condition, const std::string& tenantId,
        const std::string& userId);

    Database& database_;
};

} // namespace shop_backend
