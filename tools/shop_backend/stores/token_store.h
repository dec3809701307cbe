#pragma once

#include "session.h"

#include <optional>
#include <string>

namespace shop_backend {

class Database;

// Bearer tokens. Only their SHA-256 digest is stored, so the file holds no usable token.
class TokenStore {
public:
    explicit TokenStore(Database& database);

    [[nodiscard]] std::string issue(const std::string& userId);
    [[nodiscard]] std::optional<Session> find(const std::string& token);

private:
    Database& database_;
};

} // namespace shop_backend
