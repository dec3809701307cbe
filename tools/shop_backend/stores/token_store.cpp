/*
 * Issues random bearer tokens and turns a presented one back into a session, through a table keyed
 * by the token's SHA-256 digest. The token's own text leaves only as the result of issue(). find()
 * hashes what it is given and puts the digest into the session, and revoke() takes that digest.
 */
#include "token_store.h"

#include "crypto_text.h"
#include "database.h"
#include "utc_timestamp.h"

namespace shop_backend {

TokenStore::TokenStore(Database& database, std::chrono::seconds lifetime)
    : database_(database)
    , lifetime_(lifetime)
{
    auto guard = database_.lock();
    // Tokens of earlier versions had no end; they are dropped with their table.
    database_.execute(R"sql(
        DROP TABLE IF EXISTS tokens;
        CREATE TABLE IF NOT EXISTS bearer_tokens (
            token_digest TEXT PRIMARY KEY,
            user_id      TEXT NOT NULL REFERENCES users(id),
            created_at   TEXT NOT NULL,
            expires_at   INTEGER NOT NULL
        );
    )sql");
}

std::string TokenStore::issue(const std::string& userId)
{
    std::string token = randomHex(32);
    auto guard = database_.lock();
    auto insert = database_.prepare(
        "INSERT INTO bearer_tokens (token_digest, user_id, created_at, expires_at) VALUES (?1, ?2, ?3, ?4)");
    // The end is kept in epoch seconds: issued at 1000 with a lifetime of 3600, a token gets 4600,
    // and the strict comparison in find() refuses it from second 4600 on.
    insert.bind(1, sha256Hex(token)).bind(2, userId).bind(3, utcTimestampNow()).bind(4,
        epochSecondsNow() + lifetime_.count());
    insert.step();
    return token;
}

std::optional<Session> TokenStore::find(const std::string& token)
{
    const std::string digest = sha256Hex(token);
    // Every request checks its token first: on the writes' connection, each check waited
    // for the write then running. A token issued or revoked is committed before its answer.
    auto guard = database_.lockCommitted();
    // The join reads the shop, type and disabled flag from the account at each lookup, so a change
    // there also reaches tokens already issued. Unknown, expired and disabled all end in the same
    // empty result.
    auto select = database_.prepareCommitted(
        "SELECT users.id, users.tenant_id, users.account_type FROM bearer_tokens "
        "JOIN users ON users.id = bearer_tokens.user_id "
        "WHERE bearer_tokens.token_digest = ?1 AND bearer_tokens.expires_at > ?2 AND NOT users.disabled");
    select.bind(1, digest).bind(2, epochSecondsNow());
    if (!select.step())
        return std::nullopt;
    return Session {select.text(0), select.text(1), select.text(2), digest};
}

void TokenStore::revoke(const std::string& tokenId)
{
    auto guard = database_.lock();
    auto erase = database_.prepare("DELETE FROM bearer_tokens WHERE token_digest = ?1");
    // This is already the digest, so it is not hashed again; a token's own text would match no
    // row.
    erase.bind(1, tokenId);
    erase.step();
}

void TokenStore::revokeAllOf(const std::string& userId)
{
    auto guard = database_.lock();
    auto erase = database_.prepare("DELETE FROM bearer_tokens WHERE user_id = ?1");
    erase.bind(1, userId);
    erase.step();
}

} // namespace shop_backend
