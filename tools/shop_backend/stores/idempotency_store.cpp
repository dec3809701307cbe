/*
 * Decides whether a keyed request runs, is still in progress, is refused or gets its first answer
 * again, by looking at the claims in memory and then at the committed rows. A claimed request runs
 * its write, records its answer and releases its claim; settle() does the last two at once.
 * Requests are compared by a keyed digest, whose secret the constructor loads or makes. Methods
 * that take both the database's lock and the claims' mutex take them in that order, so they cannot
 * block each other for good.
 */
#include "idempotency_store.h"

#include "crypto_text.h"
#include "database.h"
#include "database_transaction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace shop_backend {

namespace {

// The same JSON written with other blanks is the same body.
std::string plainDigestOf(const std::string& body)
{
    // The members keep their order in ordered_json, so the same members in another order give
    // another digest, while 1.50 and 1.5 both dump as 1.5 and give the same one. The false turns a
    // failed parse into a discarded value instead of an exception, and such a body is digested
    // byte for byte.
    const auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
    return sha256Hex(parsed.is_discarded() ? body : parsed.dump());
}

} // namespace

IdempotencyStore::IdempotencyStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // The new secret and the digests keyed with it must commit together. Were the secret kept
    // alone, the next start would find it, skip the keying and leave plain digests that match no
    // request.
    DatabaseTransaction setUp(database_);
    // The keys of earlier versions were bound to nothing; they are of no use now. Nor are
    // the claims an earlier version kept as rows without an answer and left unsettled.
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
        CREATE TABLE IF NOT EXISTS idempotency_secret (secret TEXT NOT NULL);
    )sql");
    auto select = database_.prepare("SELECT secret FROM idempotency_secret");
    if (select.step()) {
        secret_ = select.text(0);
    } else {
        secret_ = randomHex(32);
        auto insert = database_.prepare("INSERT INTO idempotency_secret (secret) VALUES (?1)");
        insert.bind(1, secret_);
        insert.step();
        keyDigestsOfEarlierVersions();
    }
    setUp.commit();
}

std::string IdempotencyStore::digestOf(const std::string& body) const
{
    // The HMAC runs over the hex digest, not over the body, so that a stored plain digest can be
    // brought to this form without its body, as keyDigestsOfEarlierVersions() does.
    return hmacSha256Hex(secret_, plainDigestOf(body));
}

void IdempotencyStore::keyDigestsOfEarlierVersions()
{
    // Read to the end first, so that no row is updated while the select still walks the table.
    std::vector<std::pair<std::int64_t, std::string>> rows;
    auto select = database_.prepare("SELECT rowid, body_digest FROM idempotency_keys");
    while (select.step())
        rows.emplace_back(select.integer(0), select.text(1));
    for (const auto& [row, plain] : rows) {
        auto update = database_.prepare("UPDATE idempotency_keys SET body_digest = ?2 WHERE rowid = ?1");
        update.bind(1, row).bind(2, hmacSha256Hex(secret_, plain));
        update.step();
    }
}

IdempotencyStore::Claim IdempotencyStore::claim(const KeyUse& use)
{
    const std::string digest = digestOf(use.body);
    const auto sameRequest = [&](const std::string& callerId, const std::string& method, const std::string& path,
                                 const std::string& bodyDigest) {
        return callerId == use.callerId && method == use.method && path == use.path && bodyDigest == digest;
    };
    auto reading = database_.lockCommitted();
    // Held from the look-up to the emplace below: of two equal requests that arrive together, one
    // gets Claimed and the other finds that claim and gets InProgress.
    const std::scoped_lock claiming(claimsMutex_);
    // The claim first: its key's row may be written but not yet committed.
    const auto held = claims_.find({use.tenantId, use.key});
    if (held != claims_.end()) {
        const Holder& holder = held->second;
        if (!sameRequest(holder.callerId, holder.method, holder.path, holder.bodyDigest))
            return {Outcome::OtherRequest, {}};
        return {Outcome::InProgress, {}};
    }
    auto select = database_.prepareCommitted("SELECT caller_id, method, path, body_digest, status, body "
                                             "FROM idempotency_keys WHERE tenant_id = ?1 AND key = ?2");
    select.bind(1, use.tenantId).bind(2, use.key);
    if (select.step()) {
        if (!sameRequest(select.text(0), select.text(1), select.text(2), select.text(3)))
            return {Outcome::OtherRequest, {}};
        return {Outcome::Replay,
            {static_cast<int>(select.integer(4)), nlohmann::ordered_json::parse(select.text(5))}};
    }
    claims_.emplace(std::pair {use.tenantId, use.key}, Holder {use.callerId, use.method, use.path, digest});
    return {Outcome::Claimed, {}};
}

void IdempotencyStore::record(const KeyUse& use, const Answer& answer)
{
    if (answer.isTransient())
        return;
    auto guard = database_.lock();
    const std::scoped_lock claiming(claimsMutex_);
    const auto held = claims_.find({use.tenantId, use.key});
    // Released already by a reset of the store while the write ran.
    if (held == claims_.end())
        return;
    // The row takes the caller, path and digest from the claim, so the body is not hashed again.
    const Holder& holder = held->second;
    auto insert = database_.prepare("INSERT INTO idempotency_keys (tenant_id, key, caller_id, method, path, "
                                    "body_digest, status, body) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.bind(1, use.tenantId).bind(2, use.key).bind(3, holder.callerId).bind(4, holder.method)
        .bind(5, holder.path).bind(6, holder.bodyDigest).bind(7, std::int64_t {answer.status})
        .bind(8, answer.body.dump());
    insert.step();
}

void IdempotencyStore::release(const KeyUse& use)
{
    const std::scoped_lock claiming(claimsMutex_);
    claims_.erase({use.tenantId, use.key});
}

void IdempotencyStore::settle(const KeyUse& use, const Answer& answer)
{
    // In this order, since record() keeps an answer only while the claim is held.
    record(use, answer);
    release(use);
}

void IdempotencyStore::clear()
{
    auto guard = database_.lock();
    const std::scoped_lock claiming(claimsMutex_);
    // A write still running then finds no claim in record() and leaves no row behind. The secret
    // stays, so later digests are keyed as before.
    claims_.clear();
    database_.execute("DELETE FROM idempotency_keys");
}

} // namespace shop_backend
