#pragma once

#include <optional>
#include <string>

namespace shop_backend {

class Database;

// Shops (tenants) and the people who work in them.
class AccountStore {
public:
    struct User {
        std::string id;
        std::string tenantId;
        std::string email;
        std::string displayName;
        std::string accountType; // "owner", "admin" or "staff"
        std::optional<std::string> passwordHash; // PasswordHash form; none for token-only users
        bool disabled = false; // a disabled account neither signs in nor keeps its tokens
    };

    explicit AccountStore(Database& database);

    // Both answer whether a row was added; an existing row is left as it is.
    bool addTenantIfMissing(const std::string& id, const std::string& name);
    bool addUserIfMissing(const User& user);

    // The account with this e-mail, compared without regard to (ASCII) case.
    [[nodiscard]] std::optional<User> findByEmail(const std::string& email);
    [[nodiscard]] std::optional<User> findById(const std::string& id);
    // Answers whether the shop has that user.
    bool setDisabled(const std::string& tenantId, const std::string& userId, bool disabled);
    // Answers whether the shop has that user.
    bool setPasswordHash(const std::string& tenantId, const std::string& userId, const std::string& passwordHash);
    // Answers whether the shop had that user.
    bool remove(const std::string& tenantId, const std::string& userId);
    // Answers whether the shop has that user; the type must be one isAccountType() takes.
    bool setAccountType(const std::string& tenantId, const std::string& userId, const std::string& accountType);
    // The id of the shop's owner account, when it has one.
    [[nodiscard]] std::optional<std::string> ownerOf(const std::string& tenantId);

    [[nodiscard]] static bool isAccountType(const std::string& text);

private:
    // The first user matching an SQL condition on the columns of users, with ?1 bound to `value`.
    [[nodiscard]] std::optional<User> findWhere(const std::string& condition, const std::string& value);

    Database& database_;
};

} // namespace shop_backend
