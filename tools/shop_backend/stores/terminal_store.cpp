/*
 * Registers till devices with a shop and numbers them, one row of the terminals table for each
 * device. The number is worked out from the rows already there, and the prefix is built from it on
 * each call, not stored. Labels and sequence numbers are updates to a row that registerDevice()
 * made; for an unregistered device they change nothing. Each method holds the database lock while
 * its statements run.
 */
#include "terminal_store.h"

#include "database.h"
#include "till_numbers.h"
#include "utc_timestamp.h"

#include <cstdio>

namespace shop_backend {

namespace {

std::string prefixFor(std::int64_t number)
{
    char text[24];
    // Two digits are a minimum, not a limit: 7 gives "T07" and 123 gives "T123". The buffer has
    // room for any 64-bit number.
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
    // Brings an older table up to date. One column stands for the group added with it, so a new
    // column needs a check of its own. SQLite adds a NOT NULL column only with a default that is
    // not null.
    if (!database_.hasColumn("terminals", "label")) {
        database_.execute("ALTER TABLE terminals ADD COLUMN label TEXT NOT NULL DEFAULT ''");
        database_.execute("ALTER TABLE terminals ADD COLUMN last_terminal_seq INTEGER");
    }
    if (!database_.hasColumn("terminals", "registered_by")) {
        database_.execute("ALTER TABLE terminals ADD COLUMN registered_by TEXT NOT NULL DEFAULT ''");
        // Rows from before this column get 0, which keeps them out of the recent registrations.
        database_.execute("ALTER TABLE terminals ADD COLUMN registered_at INTEGER NOT NULL DEFAULT 0");
        database_.execute("CREATE INDEX IF NOT EXISTS terminals_by_registrar ON terminals (tenant_id, registered_by, "
                          "registered_at)");
    }
}

std::string TerminalStore::registerDevice(const std::string& tenantId, const std::string& deviceId,
    const std::string& registeredBy)
{
    auto guard = database_.lock();
    auto known = database_.prepare("SELECT number FROM terminals WHERE tenant_id = ?1 AND device_id = ?2");
    known.bind(1, tenantId).bind(2, deviceId);
    // A known device returns before anything is written, so registering again changes neither who
    // registered it nor when.
    if (known.step())
        return prefixFor(known.integer(0));
    // Takes the shop's highest number plus one. The aggregate gives a row even for a shop without
    // terminals, where COALESCE makes the first number 0 + 1 = 1; after 4 comes 5. The lock taken
    // above covers both the lookup and this insert.
    auto insert = database_.prepare(
        "INSERT INTO terminals (tenant_id, device_id, number, registered_by, registered_at) "
        "SELECT ?1, ?2, COALESCE(MAX(number), 0) + 1, ?3, ?4 FROM terminals WHERE tenant_id = ?1 RETURNING number");
    insert.bind(1, tenantId).bind(2, deviceId).bind(3, registeredBy).bind(4, epochSecondsNow());
    insert.step();
    return prefixFor(insert.integer(0));
}

std::int64_t TerminalStore::recentRegistrations(const std::string& tenantId, const std::string& registeredBy,
    std::chrono::seconds window)
{
    auto guard = database_.lock();
    auto select = database_.prepare(
        "SELECT COUNT(*) FROM terminals WHERE tenant_id = ?1 AND registered_by = ?2 AND registered_at >= ?3");
    // The start of the window is included: at second 1000 with a window of 60, registrations from
    // second 940 on count.
    select.bind(1, tenantId).bind(2, registeredBy).bind(3, epochSecondsNow() - window.count());
    select.step();
    return select.integer(0);
}

std::optional<TerminalStore::Terminal> TerminalStore::find(const std::string& tenantId, const std::string& deviceId)
{
    auto guard = database_.lock();
    // CASE has no ELSE, so a number above the limit comes out as NULL, just like one never set.
    auto select = database_.prepare("SELECT label, number, CASE WHEN last_terminal_seq <= ?3 THEN last_terminal_seq "
                                    "END FROM terminals WHERE tenant_id = ?1 AND device_id = ?2");
    select.bind(1, tenantId).bind(2, deviceId).bind(3, kMostTillNumber);
    if (!select.step())
        return std::nullopt;
    return Terminal {
        select.text(0), select.integer(1), select.isNull(2) ? std::nullopt : std::optional(select.integer(2))};
}

std::vector<TerminalStore::Labelled> TerminalStore::terminalsOf(const std::string& tenantId)
{
    auto guard = database_.lock();
    auto select
        = database_.prepare("SELECT device_id, label, number FROM terminals WHERE tenant_id = ?1 ORDER BY number");
    select.bind(1, tenantId);
    std::vector<Labelled> terminals;
    while (select.step())
        terminals.push_back({select.text(0), select.text(1), select.integer(2)});
    return terminals;
}

bool TerminalStore::setLabel(const std::string& tenantId, const std::string& deviceId, const std::string& label)
{
    auto guard = database_.lock();
    // RETURNING yields a row only when the device was matched, which makes step() the answer.
    // Setting the same label again still answers true.
    auto update = database_.prepare(
        "UPDATE terminals SET label = ?3 WHERE tenant_id = ?1 AND device_id = ?2 RETURNING device_id");
    update.bind(1, tenantId).bind(2, deviceId).bind(3, label);
    return update.step();
}

void TerminalStore::raiseTerminalSeq(const std::string& tenantId, const std::string& deviceId, std::int64_t terminalSeq)
{
    auto guard = database_.lock();
    // With 40 stored, 35 leaves 40 and 52 raises it to 52. ELSE 0 also covers a NULL, which would
    // otherwise make the whole MAX NULL and lose the new number.
    auto update = database_.prepare("UPDATE terminals SET last_terminal_seq = MAX(CASE WHEN last_terminal_seq <= ?4 "
                                    "THEN last_terminal_seq ELSE 0 END, ?3) WHERE tenant_id = ?1 AND device_id = ?2");
    update.bind(1, tenantId).bind(2, deviceId).bind(3, terminalSeq).bind(4, kMostTillNumber);
    update.step();
}

void TerminalStore::clear()
{
    auto guard = database_.lock();
    // Numbering starts again at 1 afterwards, since it depends on the rows alone.
    database_.execute("DELETE FROM terminals");
}

} // namespace shop_backend
