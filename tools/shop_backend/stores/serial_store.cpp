/*
 * Keeps one row per shop in a counter table named at construction, so that several kinds of serial
 * can share this code. A shop without a row has handed out nothing yet, and both reading and
 * claiming then count from kNoneHandedOut.
 */
#include "serial_store.h"

#include "database.h"

#include <utility>

namespace shop_backend {

namespace {

// A shop's first serial is 1001, so serials keep their width for a long while.
constexpr std::int64_t kNoneHandedOut = 1000;

} // namespace

SerialStore::SerialStore(Database& database, std::string table)
    : database_(database)
    , table_(std::move(table))
{
    auto guard = database_.lock();
    database_.execute("CREATE TABLE IF NOT EXISTS " + table_
        + " (tenant_id TEXT PRIMARY KEY REFERENCES tenants(id), last INTEGER NOT NULL)");
}

std::int64_t SerialStore::peek(const std::string& tenantId)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT last FROM " + table_ + " WHERE tenant_id = ?1");
    select.bind(1, tenantId);
    return (select.step() ? select.integer(0) : kNoneHandedOut) + 1;
}

std::int64_t SerialStore::claim(const std::string& tenantId)
{
    // One statement: the increment and the answer cannot be split by another claim.
    auto guard = database_.lock();
    // A shop's first claim inserts 1000 + 1 = 1001; the next one meets that row, raises it and
    // returns 1002.
    auto next = database_.prepare(
        "INSERT INTO " + table_ + " (tenant_id, last) VALUES (?1, ?2 + 1) "
        "ON CONFLICT (tenant_id) DO UPDATE SET last = last + 1 RETURNING last");
    next.bind(1, tenantId).bind(2, kNoneHandedOut);
    next.step();
    const std::int64_t claimed = next.integer(0);
    // Runs the statement to its end. The serial is read before this, while its row is still the
    // current one.
    while (next.step()) { }
    return claimed;
}

void SerialStore::startAfter(const std::string& tenantId, std::int64_t last)
{
    auto guard = database_.lock();
    // A shop that has a row keeps it: with `last` 2500 the next claim gives 2501 only where no row
    // stood before.
    auto insert = database_.prepare("INSERT OR IGNORE INTO " + table_ + " (tenant_id, last) VALUES (?1, ?2)");
    insert.bind(1, tenantId).bind(2, last);
    insert.step();
}

void SerialStore::clear()
{
    auto guard = database_.lock();
    database_.execute("DELETE FROM " + table_);
}

} // namespace shop_backend
