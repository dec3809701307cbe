#include "idempotency_store.h"

#include "crypto_text.h"
#include "database.h"

#include <nlohmann/json.hpp>

namespace shop_backend {

namespace {

// The same JSON written with other blanks is the same body.
std::string digestOf(const std::string& body)
{
    const auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
    return sha256Hex(parsed.is_discarded() ? body : parsed.dump());
}

} // namespace

IdempotencyStore::IdempotencyStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // The keys of earlier versions were bound to nothing; they are of no use now.
    database_.execute(R"sql(
        DROP TABLE IF EXISTS idempotency;
        CREATE TABLE IF NOT EXISTS idempotency_keys (
            tenant_id   TEXT NOT NULL,
            key         TEXT NOT NULL,
            caller_id   TEXT NOT NULL,
            method      TEXT NOT NULL,
            path        TEXT NOT NULL,
            body_digest TEXT NOT NULL,
            status      INTEGER,
            body        TEXT,
            PRIMARY KEY (tenant_id, key)
        );
        DELETE FROM idempotency_keys WHERE status IS NULL;
    )sql");
}

IdempotencyStore::Claim IdempotencyStore::claim(const KeyUse& use)
{
    const std::string digest = digestOf(use.body);
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT caller_id, method, path, body_digest, status, body FROM idempotency_keys "
                                    "WHERE tenant_id = ?1 AND key = ?2");
    select.bind(1, use.tenantId).bind(2, use.key);
    if (select.step()) {
        if (select.text(0) != use.callerId || select.text(1) != use.method || select.text(2) != use.path
            || select.text(3) != digest)
            return {Outcome::OtherRequest, {}};
        if (select.isNull(4))
            return {Outcome::InProgress, {}};
        return {Outcome::Replay,
            {static_cast<int>(select.integer(4)), nlohmann::ordered_json::parse(select.text(5))}};
    }
    auto insert = database_.prepare("INSERT INTO idempotency_keys (tenant_id, key, caller_id, method, path, "
                                    "body_digest) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, use.tenantId).bind(2, use.key).bind(3, use.callerId).bind(4, use.method).bind(5, use.path).bind(6, digest);
    insert.step();
    return {Outcome::Claimed, {}};
}

void IdempotencyStore::settle(const KeyUse& use, const Answer& answer)
{
    auto guard = database_.lock();
    if (!answer.isTransient()) {
        auto update = database_.prepare(
            "UPDATE idempotency_keys SET status = ?3, body = ?4 WHERE tenant_id = ?1 AND key = ?2");
        update.bind(1, use.tenantId).bind(2, use.key).bind(3, std::int64_t {answer.status}).bind(4, answer.body.dump());
        update.step();
    } else {
        auto release = database_.prepare("DELETE FROM idempotency_keys WHERE tenant_id = ?1 AND key = ?2");
        release.bind(1, use.tenantId).bind(2, use.key);
        release.step();
    }
}

void IdempotencyStore::clear()
{
    auto guard = database_.lock();
    database_.execute("DELETE FROM idempotency_keys");
}

} // namespace shop_backend
