#include "token_store.h"

#include "crypto_text.h"
#include "database.h"
#include "utc_timestamp.h"

namespace shop_backend {

TokenStore::TokenStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS tokens (
            token_digest TEXT PRIMARY KEY,
            user_id      TEXT NOT NULL REFERENCES users(id),
            created_at   TEXT NOT NULL
        );
    )sql");
}

std::string TokenStore::issue(const std::string& userId)
{
    std::string token = randomHex(32);
    auto guard = database_.lock();
    auto insert = database_.prepare("INSERT INTO tokens (token_digest, user_id, created_at) VALUES (?1, ?2, ?3)");
    insert.bind(1, sha256Hex(token)).bind(2, userId).bind(3, utcTimestampNow());
    insert.step();
    return token;
}

std::optional<Session> TokenStore::find(const std::string& token)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT users.id, users.tenant_id, users.account_type FROM tokens "
                                    "JOIN users ON users.id = tokens.user_id WHERE tokens.token_digest = ?1");
    select.bind(1, sha256Hex(token));
    if (!select.step())
        return std::nullopt;
    return Session {select.text(0), select.text(1), select.text(2)};
}

} // namespace shop_backend
