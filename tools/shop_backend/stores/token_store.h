#pragma once

#include "session.h"

#include <chrono>
#include <optional>
#include <string>

namespace shop_backend {

class Database;

// Bearer tokens. Only their SHA-256 digest is stored, so the file holds no usable token.
// A token ends when its lifetime is over, when it is revoked, and for as long as its
// account is disabled.
class TokenStore {
public:
    TokenStore(Database& database, std::chrono::seconds lifetime);

    [[nodiscard]] std::string issue(const std::string& userId);
    [[nodiscard]] std::optional<Session> find(const std::string& token);
    // Ends the token of a session (its Session::tokenId).
    void revoke(const std::string& tokenId);
    void revokeAllOf(const std::string& userId);

private:
    Database& database_;
    std::chrono::seconds lifetime_;
};

} // namespace shop_backend
