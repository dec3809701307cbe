/*
 * Keeps suppliers and their ledger in two SQLite tables, with each supplier's balance stored
 * beside its name. addEntry() and removeEntry() write the ledger row and then call moveBalance()
 * inside one transaction, so the balance stays the opening balance plus the signed amounts of the
 * entries. Reads build their SQL from the fixed column lists and pass values as bound parameters.
 * Most lookups are limited to a shop, but ledger() and moveBalance() go by the supplier's id
 * alone, so the caller must have checked whose it is.
 */
#include "vendor_store.h"

#include "database.h"
#include "database_transaction.h"

#include <utility>

namespace shop_backend {

namespace {

// vendorAt() reads these by position, so a column added or moved here needs its index changed
// there too.
constexpr const char* kVendorColumns
    = "id, tenant_id, name, contact_number, address, opening_balance, current_balance, created_at";
// entryAt() depends on this order in the same way; serial, the one column that may be NULL, is
// number 7.
constexpr const char* kEntryColumns
    = "id, tenant_id, vendor_id, transaction_type, amount, tracking_id, description, serial, date";

VendorStore::Vendor vendorAt(const SqliteStatement& row)
{
    return {.id = row.integer(0), .tenantId = row.text(1), .name = row.text(2), .contactNumber = row.text(3),
        .address = row.text(4), .openingBalance = row.integer(5), .currentBalance = row.integer(6),
        .createdAt = row.text(7)};
}

VendorStore::Entry entryAt(const SqliteStatement& row)
{
    // A NULL serial becomes an empty optional, which keeps an entry without an order distinct from
    // one whose serial is empty text.
    return {.id = row.integer(0), .tenantId = row.text(1), .vendorId = row.integer(2), .type = row.text(3),
        .amount = row.integer(4), .trackingId = row.text(5), .description = row.text(6),
        .serial = row.isNull(7) ? std::nullopt : std::optional(row.text(7)), .date = row.text(8)};
}

// What a bill adds to the balance; a payment takes it away.
std::int64_t signedAmount(const VendorStore::Entry& entry)
{
    // Everything but "Purchase" counts as a payment, which holds because the table's CHECK admits
    // just the two types. A purchase of 500 gives 500, a payment of 200 gives -200.
    return entry.type == "Purchase" ? entry.amount : -entry.amount;
}

// The ledger's conditions after "vendor_id = ?1"; the values from ?2 on, in this order.
struct LedgerWhere {
    explicit LedgerWhere(const VendorStore::LedgerFilter& filter)
    {
        for (const auto& [value, condition] : {std::pair {&filter.type, " AND transaction_type = "},
                 std::pair {&filter.from, " AND date >= "}, std::pair {&filter.before, " AND date < "}}) {
            // An empty value adds neither a condition nor a parameter, so the numbers stay without
            // gaps.
            if (value->empty())
                continue;
            values.push_back(*value);
            // The value is already in the list, so the first one gets ?2, after the supplier's ?1.
            // With only the two dates set, the text becomes " AND date >= ?2 AND date < ?3".
            text += condition + ("?" + std::to_string(values.size() + 1));
        }
    }

    // Binds the same values for the count and for the page, so both statements select the same
    // entries; values[0] goes to ?2, matching the numbers the constructor wrote.
    void bind(SqliteStatement& statement, std::int64_t vendorId) const
    {
        statement.bind(1, vendorId);
        for (std::size_t i = 0; i < values.size(); ++i)
            statement.bind(static_cast<int>(i) + 2, values[i]);
    }

    std::string text;
    std::vector<std::string> values;
};

} // namespace

VendorStore::VendorStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // The line feeds in search_text keep a needle that has none from matching across the end of
    // one field and the start of the next. Both date indexes end in date and id, the order in
    // which ledger() sorts, with or without a type. Only the opening balance is held at 0 or
    // above: payments may take the current one below zero.
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS vendors (
            id              INTEGER PRIMARY KEY AUTOINCREMENT,
            tenant_id       TEXT NOT NULL,
            name            TEXT NOT NULL,
            contact_number  TEXT NOT NULL,
            address         TEXT NOT NULL,
            opening_balance INTEGER NOT NULL CHECK (opening_balance >= 0),
            current_balance INTEGER NOT NULL,
            created_at      TEXT NOT NULL,
            -- What a search looks in, kept with the name's order so that a searched page and
            -- its count read the index alone.
            search_text     TEXT GENERATED ALWAYS AS
                (lower(name || char(10) || contact_number || char(10) || address)) STORED
        );
        CREATE INDEX IF NOT EXISTS vendors_by_name ON vendors (tenant_id, lower(name), id, search_text);
        CREATE TABLE IF NOT EXISTS vendor_ledger (
            id               INTEGER PRIMARY KEY AUTOINCREMENT,
            tenant_id        TEXT NOT NULL,
            vendor_id        INTEGER NOT NULL REFERENCES vendors(id),
            transaction_type TEXT NOT NULL CHECK (transaction_type IN ('Purchase', 'Payment')),
            amount           INTEGER NOT NULL CHECK (amount > 0),
            tracking_id      TEXT NOT NULL,
            description      TEXT NOT NULL,
            serial           TEXT,
            date             TEXT NOT NULL
        );
        CREATE INDEX IF NOT EXISTS vendor_ledger_by_date ON vendor_ledger (vendor_id, date, id);
        CREATE INDEX IF NOT EXISTS vendor_ledger_by_type ON vendor_ledger (vendor_id, transaction_type, date, id);
        CREATE INDEX IF NOT EXISTS vendor_ledger_by_serial ON vendor_ledger (tenant_id, serial);
    )sql");
}

VendorStore::Vendor VendorStore::create(Vendor vendor)
{
    auto guard = database_.lock();
    auto insert = database_.prepare("INSERT INTO vendors (tenant_id, name, contact_number, address, opening_balance, "
                                    "current_balance, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?5, ?6)");
    // ?5 stands twice in the statement, so the opening balance also becomes the current one.
    insert.bind(1, vendor.tenantId).bind(2, vendor.name).bind(3, vendor.contactNumber).bind(4, vendor.address);
    insert.bind(5, vendor.openingBalance).bind(6, vendor.createdAt);
    insert.step();
    // Read while the lock is still held, since another insert on the same connection would replace
    // this id.
    vendor.id = database_.lastInsertRowId();
    vendor.currentBalance = vendor.openingBalance;
    return vendor;
}

VendorStore::Page<VendorStore::Vendor> VendorStore::list(
    const std::string& tenantId, const std::string& needle, Window window)
{
    // instr() takes the needle as written, so "%" and "_" find themselves.
    const std::string found = needle.empty() ? "" : " AND instr(search_text, ?2) > 0";
    // One lock spans both the count and the page, so no write that takes it can come between them
    // and make the total disagree with the rows.
    auto guard = database_.lock();
    Page<Vendor> page;
    auto count = database_.prepare("SELECT count(*) FROM vendors WHERE tenant_id = ?1" + found);
    count.bind(1, tenantId);
    if (!needle.empty())
        count.bind(2, needle);
    count.step();
    page.total = count.integer(0);
    // Limit and offset keep the numbers ?3 and ?4 even without a needle, when ?2 is absent from
    // the text and is not bound. The id settles the order of equal names; without it a supplier
    // could show on two pages or on none.
    auto select = database_.prepare(std::string("SELECT ") + kVendorColumns + " FROM vendors WHERE tenant_id = ?1"
        + found + " ORDER BY lower(name), id LIMIT ?3 OFFSET ?4");
    select.bind(1, tenantId).bind(3, window.limit).bind(4, window.offset);
    if (!needle.empty())
        select.bind(2, needle);
    while (select.step())
        page.rows.push_back(vendorAt(select));
    return page;
}

std::optional<VendorStore::Vendor> VendorStore::find(const std::string& tenantId, std::int64_t id)
{
    auto guard = database_.lock();
    auto select
        = database_.prepare(std::string("SELECT ") + kVendorColumns + " FROM vendors WHERE id = ?1 AND tenant_id = ?2");
    // An id that belongs to another shop gives the same empty result as one that does not exist.
    select.bind(1, id).bind(2, tenantId);
    if (!select.step())
        return std::nullopt;
    return vendorAt(select);
}

VendorStore::Removal VendorStore::remove(const std::string& tenantId, std::int64_t id)
{
    auto guard = database_.lock();
    // find() locks again while this method holds the lock, so the lock must let one thread take it
    // twice. Holding it to the end keeps an entry from being added between the check below and the
    // delete.
    if (!find(tenantId, id))
        return Removal::NotFound;
    auto entries = database_.prepare("SELECT 1 FROM vendor_ledger WHERE vendor_id = ?1 LIMIT 1");
    entries.bind(1, id);
    if (entries.step())
        return Removal::HasEntries;
    // The id alone is enough here, because find() has already tied it to the shop.
    auto remove = database_.prepare("DELETE FROM vendors WHERE id = ?1");
    remove.bind(1, id);
    remove.step();
    return Removal::Removed;
}

VendorStore::Page<VendorStore::Entry> VendorStore::ledger(
    std::int64_t vendorId, const LedgerFilter& filter, Window window)
{
    const LedgerWhere where(filter);
    auto guard = database_.lock();
    Page<Entry> page;
    auto count = database_.prepare("SELECT count(*) FROM vendor_ledger WHERE vendor_id = ?1" + where.text);
    where.bind(count, vendorId);
    count.step();
    page.total = count.integer(0);
    // The numbers go on after the filter's. With a type and a first date set, the filter uses ?2
    // and ?3, so the limit is ?4 and the offset ?5; with no filter they are ?2 and ?3.
    const std::string limit = "?" + std::to_string(where.values.size() + 2);
    const std::string offset = "?" + std::to_string(where.values.size() + 3);
    // Dates are compared as text, which follows time only while they are all written in the one
    // fixed-width format. The id puts the later of two entries with the same date first.
    auto select = database_.prepare(std::string("SELECT ") + kEntryColumns + " FROM vendor_ledger WHERE vendor_id = ?1"
        + where.text + " ORDER BY date DESC, id DESC LIMIT " + limit + " OFFSET " + offset);
    where.bind(select, vendorId);
    const int next = static_cast<int>(where.values.size()) + 2;
    select.bind(next, window.limit).bind(next + 1, window.offset);
    while (select.step())
        page.rows.push_back(entryAt(select));
    return page;
}

VendorStore::Entry VendorStore::addEntry(Entry entry)
{
    DatabaseTransaction transaction(database_);
    auto insert = database_.prepare("INSERT INTO vendor_ledger (tenant_id, vendor_id, transaction_type, amount, "
                                    "tracking_id, description, serial, date) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.bind(1, entry.tenantId).bind(2, entry.vendorId).bind(3, entry.type).bind(4, entry.amount);
    insert.bind(5, entry.trackingId).bind(6, entry.description).bindNullable(7, entry.serial).bind(8, entry.date);
    insert.step();
    entry.id = database_.lastInsertRowId();
    // On a balance of 1000, a purchase of 500 leaves 1500 and a payment of 200 leaves 800. The
    // commit comes after both writes, so neither is stored without the other.
    moveBalance(entry.vendorId, signedAmount(entry));
    transaction.commit();
    return entry;
}

std::optional<VendorStore::Entry> VendorStore::removeEntry(const std::string& tenantId, std::int64_t id)
{
    DatabaseTransaction transaction(database_);
    std::optional<Entry> entry;
    {
        // The inner block ends the SELECT before its row is deleted and the transaction commits;
        // the copy in entry outlives it.
        auto select = database_.prepare(
            std::string("SELECT ") + kEntryColumns + " FROM vendor_ledger WHERE id = ?1 AND tenant_id = ?2");
        select.bind(1, id).bind(2, tenantId);
        if (!select.step())
            return std::nullopt;
        entry = entryAt(select);
    }
    auto remove = database_.prepare("DELETE FROM vendor_ledger WHERE id = ?1");
    remove.bind(1, id);
    remove.step();
    // The sign is turned round to undo the entry: removing a payment of 200 adds 200 to the
    // balance.
    moveBalance(entry->vendorId, -signedAmount(*entry));
    transaction.commit();
    return entry;
}

bool VendorStore::hasVendors(const std::string& tenantId)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT 1 FROM vendors WHERE tenant_id = ?1 LIMIT 1");
    select.bind(1, tenantId);
    return select.step();
}

bool VendorStore::hasEntryFor(const std::string& tenantId, const std::string& serial)
{
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT 1 FROM vendor_ledger WHERE tenant_id = ?1 AND serial = ?2 LIMIT 1");
    // In SQL a NULL serial equals nothing, so entries without an order never match here.
    select.bind(1, tenantId).bind(2, serial);
    return select.step();
}

void VendorStore::clear()
{
    auto guard = database_.lock();
    // Entries go first, because they refer to the suppliers; with foreign keys enforced, the other
    // order would fail.
    database_.execute("DELETE FROM vendor_ledger; DELETE FROM vendors");
}

void VendorStore::moveBalance(std::int64_t vendorId, std::int64_t change)
{
    // The database does the addition itself, so no balance is read first and written back stale.
    // An id without a supplier changes no row and raises no error. Callers run this inside their
    // own transaction.
    auto update = database_.prepare("UPDATE vendors SET current_balance = current_balance + ?2 WHERE id = ?1");
    update.bind(1, vendorId).bind(2, change);
    update.step();
}

} // namespace shop_backend
