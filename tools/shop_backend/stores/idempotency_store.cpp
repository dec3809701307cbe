#include "idempotency_store.h"

#include "database.h"

namespace shop_backend {

IdempotencyStore::IdempotencyStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS idempotency (
            tenant_id TEXT NOT NULL,
            key       TEXT NOT NULL,
            status    INTEGER,
            body      TEXT,
            PRIMARY KEY (tenant_id, key)
        );
        DELETE FROM idempotency WHERE status IS NULL;
    )sql");
}

IdempotencyStore::Claim IdempotencyStore::claim(const std::string& tenantId, const std::string& key)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT status, body FROM idempotency WHERE tenant_id = ?1 AND key = ?2");
    select.bind(1, tenantId).bind(2, key);
    if (select.step()) {
        if (select.isNull(0))
            return {Outcome::InProgress, {}};
        return {Outcome::Replay,
            {static_cast<int>(select.integer(0)), nlohmann::ordered_json::parse(select.text(1))}};
    }
    auto insert = database_.prepare("INSERT INTO idempotency (tenant_id, key) VALUES (?1, ?2)");
    insert.bind(1, tenantId).bind(2, key);
    insert.step();
    return {Outcome::Claimed, {}};
}

void IdempotencyStore::settle(const std::string& tenantId, const std::string& key, const Answer& answer)
{
    auto guard = database_.lock();
    if (isFinal(answer)) {
        auto update = database_.prepare("UPDATE idempotency SET status = ?3, body = ?4 WHERE tenant_id = ?1 AND key = ?2");
        update.bind(1, tenantId).bind(2, key).bind(3, std::int64_t {answer.status}).bind(4, answer.body.dump());
        update.step();
    } else {
        auto release = database_.prepare("DELETE FROM idempotency WHERE tenant_id = ?1 AND key = ?2");
        release.bind(1, tenantId).bind(2, key);
        release.step();
    }
}

void IdempotencyStore::clear()
{
    auto guard = database_.lock();
    database_.execute("DELETE FROM idempotency");
}

bool IdempotencyStore::isFinal(const Answer& answer)
{
    return !answer.drop && answer.status != 408 && answer.status != 429 && answer.status < 500;
}

} // namespace shop_backend
