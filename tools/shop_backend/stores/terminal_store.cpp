#include "terminal_store.h"

#include "database.h"

#include <cstdio>

namespace shop_backend {

namespace {

std::string prefixFor(std::int64_t number)
{
    char text[24];
    std::snprintf(text, sizeof text, "T%02lld", static_cast<long long>(number));
    return text;
}

} // namespace

TerminalStore::TerminalStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS terminals (
            tenant_id TEXT NOT NULL REFERENCES tenants(id),
            device_id TEXT NOT NULL,
            number    INTEGER NOT NULL,
            PRIMARY KEY (tenant_id, device_id),
            UNIQUE (tenant_id, number)
        );
    )sql");
}

std::string TerminalStore::registerDevice(const std::string& tenantId, const std::string& deviceId)
{
    auto guard = database_.lock();
    auto known = database_.prepare("SELECT number FROM terminals WHERE tenant_id = ?1 AND device_id = ?2");
    known.bind(1, tenantId).bind(2, deviceId);
    if (known.step())
        return prefixFor(known.integer(0));
    auto insert = database_.prepare(
        "INSERT INTO terminals (tenant_id, device_id, number) "
        "SELECT ?1, ?2, COALESCE(MAX(number), 0) + 1 FROM terminals WHERE tenant_id = ?1 RETURNING number");
    insert.bind(1, tenantId).bind(2, deviceId);
    insert.step();
    return prefixFor(insert.integer(0));
}

void TerminalStore::clear()
{
    auto guard = database_.lock();
    database_.execute("DELETE FROM terminals");
}

} // namespace shop_backend
