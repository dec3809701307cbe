/*
 * Builds SQL text that turns stored sale, booking and event documents into rows of plain columns,
 * and installs the tables, indexes and triggers that hold them. The helpers at the top return SQL
 * expressions, not values; the facts functions assemble them into a SELECT, and factTables() pairs
 * each SELECT with its table. createFactTable() uses the same SELECT twice, in the triggers for
 * one document and in the first fill for all of them, so both read a document alike. The documents
 * table must exist before create() runs, since the triggers are attached to it.
 */
#include "audit_schema.h"

#include "database.h"
#include "sale_reading.h"
#include "sales_collections.h"

#include <array>
#include <string>

namespace shop_backend {

namespace {

std::string minorUnits(const std::string& json, const std::string& path)
{
    return SaleReading::minorUnits(json, path);
}

std::string textOf(const std::string& path, const std::string& json = "body")
{
    return SaleReading::text(json, path);
}

// The CASE has no ELSE, so a missing value, a JSON null or a number written as text such as "10"
// becomes NULL rather than 0. For limit_pct that means no limit was stored.
std::string numberOrNull(const std::string& path)
{
    return "CASE WHEN json_type(body, '" + path + "') IN ('integer', 'real') THEN json_extract(body, '" + path
        + "') END";
}

// The lines of one category among the sale's items ("products_json"): price × quantity.
std::string categoryTotal(const std::string& test)
{
    // Each line is rounded to whole minor units before the sum, so 12.5 × 2 gives 2500. A missing
    // amount counts as 0 and a missing quantity as 1, entries that are not objects are skipped,
    // and the outer coalesce gives 0 where no line matches. `test` is SQL that sees the line as
    // i.value, and the enclosing query must offer a column named items.
    return "(SELECT coalesce(sum(CAST(round(coalesce(json_extract(i.value, '$.amount'), 0) * "
           "coalesce(json_extract(i.value, '$.quantity'), 1) * 100) AS INTEGER)), 0) FROM json_each(items) AS i "
           "WHERE i.type = 'object' AND "
        + test + ")";
}

std::string itemKindIs(const char* kind)
{
    // A line without inventory_type compares as NULL and so passes none of these tests;
    // saleFacts() counts such lines as services.
    return std::string("json_extract(i.value, '$.inventory_type') = '") + kind + "'";
}

// The SELECT feeds an INSERT without a column list, so its columns must keep the exact order of
// audit_sales in factTables(). `where` is appended after AND: "id = NEW.id" picks one document,
// "1" takes them all.
std::string saleFacts(const std::string& where)
{
    const std::string sales(sales_collections::sales);
    // The inner query names the values that the outer one uses several times. A products_json that
    // is missing or not valid JSON becomes '[]', so that json_each() does not fail, which inside a
    // trigger would fail the write of the document too.
    const std::string base = "SELECT id, tenant_id, body, " + minorUnits("body", "$.amount") + " AS amount, "
        + minorUnits("body", "$.discount") + " AS discount, " + minorUnits("body", "$.gross_amount")
        + " AS rule_gross, json_type(body, '$.gross_amount') AS gross_type, " + numberOrNull("$.limit_pct")
        + " AS limit_pct, CASE WHEN json_valid(json_extract(body, '$.products_json')) "
          "THEN json_extract(body, '$.products_json') ELSE '[]' END AS items FROM documents WHERE collection = '"
        + sales + "' AND " + where;
    // The products are compared without dividing or rounding. With a gross of 20000, a limit of 10
    // and a discount of 3000, 300000 > 200000, so the sale is over. Without a gross_amount the
    // right side is 0 and any positive discount is over a stored limit.
    const std::string overLimit
        = "(limit_pct IS NOT NULL AND discount > 0 AND discount * 100.0 > limit_pct * rule_gross)";
    // The excess in that example is 3000 - 2000 = 1000. The allowed part is rounded here but not
    // in the test, so a discount of 100 on 999 at 10 percent is over the limit (10000 > 9990) with
    // an excess of 0. The gross column falls back to amount plus discount, while the limit is
    // judged by rule_gross. Products of a category other than sunglasses enter none of the
    // category sums.
    return "SELECT id, tenant_id, " + textOf("$.createdAt") + ", " + SaleReading::businessDay("body") + ", "
        + textOf("$.actor_id") + ", " + textOf("$.actor_name") + ", " + textOf("$.actor_role") + ", "
        + textOf("$.terminal_id") + ", " + SaleReading::kind("body") + ", amount, discount, CASE WHEN gross_type IS NULL OR "
          "gross_type = 'null' THEN amount + discount ELSE rule_gross END, limit_pct, "
          "json_extract(body, '$.discount_approval'), "
        + overLimit + ", CASE WHEN " + overLimit
        + " THEN discount - min(discount, CAST(round(limit_pct * rule_gross / 100.0) AS INTEGER)) ELSE 0 END, "
        + SaleReading::tender("body", "cash") + ", " + SaleReading::tender("body", "card") + ", "
        + categoryTotal(itemKindIs("frame")) + ", "
        + categoryTotal(itemKindIs("lens")) + ", " + categoryTotal(itemKindIs("contact_lens")) + ", "
        + categoryTotal(itemKindIs("product") + " AND lower(json_extract(i.value, '$.category')) = 'sunglasses'")
        + ", " + categoryTotal("json_extract(i.value, '$.inventory_type') IS NULL") + " FROM (" + base + ")";
}

// The order and repair routes' collections.
constexpr const char* bookingCollections = "('/api/prescriptions', '/api/repairing')";

std::string bookingFacts(const std::string& where)
{
    // The ELSE branch may say 'repair' because the condition on collection lets just two
    // collections through.
    return "SELECT id, tenant_id, " + textOf("$.createdAt") + ", " + textOf("$.actor_id") + ", "
        + textOf("$.terminal_id")
        + ", CASE collection WHEN '/api/prescriptions' THEN 'rx' ELSE 'repair' END FROM documents WHERE "
          "collection IN "
        + bookingCollections + " AND " + where;
}

std::string eventCollections()
{
    return "('" + std::string(sales_collections::deletedSales) + "', '" + std::string(sales_collections::saleEdits)
        + "')";
}

std::string eventFacts(const std::string& where)
{
    // The terminal and the amount come from the sale held inside the event's document, while the
    // time and the actor are those of the void or edit itself.
    return "SELECT id, tenant_id, " + textOf("$.createdAt") + ", " + textOf("$.actor_id") + ", "
        + textOf("$.sale.terminal_id") + ", CASE collection WHEN '" + std::string(sales_collections::deletedSales)
        + "' THEN 'SALE_VOIDED' ELSE " + textOf("$.event_type") + " END, " + minorUnits("body", "$.sale.amount")
        + " FROM documents WHERE collection IN " + eventCollections() + " AND " + where;
}

// What createFactTable() needs to know of one table. The order is pasted into both the primary key
// and the index by actor, and byActorAlso continues that column list, so it has to begin with a
// comma when it is not empty.
struct FactTable {
    const char* name;
    std::string collections; // an SQL condition on a document's "collection"
    std::string (*facts)(const std::string& where);
    const char* columns;
    // The order of a shop's rows, by which a period is one range of the table.
    const char* order = "occurred_at";
    // What the index by actor holds after the actor and the order.
    const char* byActorAlso = "";
};

std::array<FactTable, 3> factTables()
{
    return {{
        {"audit_sales", "= '" + std::string(sales_collections::sales) + "'", saleFacts,
            // The key's columns stand before the others: SQLite 3.40's integrity check finds
            // false NULLs in a table without rowid that declares a key column after them.
            "doc_id INTEGER NOT NULL, tenant_id TEXT NOT NULL, occurred_at TEXT NOT NULL, "
            "business_day TEXT NOT NULL, actor_id TEXT NOT NULL, actor_name TEXT NOT NULL, "
            "actor_role TEXT NOT NULL, terminal_id TEXT NOT NULL, kind TEXT NOT NULL, "
            "amount INTEGER NOT NULL, discount INTEGER NOT NULL, gross INTEGER NOT NULL, limit_pct, approval, "
            "over_limit INTEGER NOT NULL, excess INTEGER NOT NULL, cash INTEGER NOT NULL, card INTEGER NOT NULL, "
            "frames INTEGER NOT NULL, lenses INTEGER NOT NULL, contact_lenses INTEGER NOT NULL, "
            "sunglasses INTEGER NOT NULL, services INTEGER NOT NULL",
            // A sale counts on its business day, whenever it reached the backend.
            "business_day, occurred_at",
            // Everything the staff summary sums, so that it reads the index alone, already
            // in the order of its groups.
            ", kind, amount, discount, gross, over_limit, excess, approval, cash, card, frames, lenses, sunglasses, "
            "contact_lenses, services, actor_name, actor_role, terminal_id"},
        {"audit_bookings", std::string("IN ") + bookingCollections, bookingFacts,
            "doc_id INTEGER NOT NULL, tenant_id TEXT NOT NULL, occurred_at TEXT NOT NULL, actor_id TEXT NOT NULL, "
            "terminal_id TEXT NOT NULL, kind TEXT NOT NULL"},
        {"audit_events", "IN " + eventCollections(), eventFacts,
            "doc_id INTEGER NOT NULL, tenant_id TEXT NOT NULL, occurred_at TEXT NOT NULL, actor_id TEXT NOT NULL, "
            "terminal_id TEXT NOT NULL, event_type TEXT NOT NULL, original_total INTEGER NOT NULL"},
    }};
}

bool hasTable(Database& database, const std::string& name)
{
    auto select = database.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    select.bind(1, name);
    return select.step();
}

// The order of steps matters: drop a table of another layout, note whether one is left, create,
// replace the triggers, then fill. The caller holds the database lock.
void createFactTable(Database& database, const FactTable& table)
{
    const std::string name = table.name;
    // The rows are made from the documents alone: a table an earlier version kept in
    // another order is made again.
    const std::string firstOrder = std::string(table.order).substr(0, std::string(table.order).find(','));
    // The first column of the order tells the layouts apart: for "business_day, occurred_at" it is
    // business_day, and an order without a comma is taken whole. An audit_sales without that
    // column is dropped, and its indexes go with it.
    if (hasTable(database, name) && !database.hasColumn(name, firstOrder))
        database.execute("DROP TABLE " + name);
    // Asked after the drop, so that a table just dropped counts as new and is filled again below.
    const bool existed = hasTable(database, name);
    // Kept in order within a shop, so a period is one range of the table itself.
    database.execute("CREATE TABLE IF NOT EXISTS " + name + " (" + table.columns + ", PRIMARY KEY (tenant_id, "
        + table.order + ", doc_id)) WITHOUT ROWID;"
          "CREATE UNIQUE INDEX IF NOT EXISTS "
        + name + "_by_doc ON " + name + " (doc_id);CREATE INDEX IF NOT EXISTS " + name + "_by_actor ON " + name
        + " (tenant_id, actor_id, " + table.order + table.byActorAlso + ");");
    // The triggers follow this version's reading of the documents.
    const std::string refresh = "INSERT OR REPLACE INTO " + name + " " + table.facts("id = NEW.id") + ";";
    // The triggers are dropped and made anew on each start, as IF NOT EXISTS would keep an old
    // SELECT in place. REPLACE relies on the unique index on doc_id: when an edit moves a sale to
    // another business day its primary key changes, and it is the clash on doc_id that removes the
    // old row.
    database.execute("DROP TRIGGER IF EXISTS " + name + "_added; DROP TRIGGER IF EXISTS " + name
        + "_changed; DROP TRIGGER IF EXISTS " + name + "_removed;" + "CREATE TRIGGER " + name
        + "_added AFTER INSERT ON documents WHEN NEW.collection " + table.collections + " BEGIN " + refresh
        + " END;" + "CREATE TRIGGER " + name + "_changed AFTER UPDATE OF body ON documents WHEN NEW.collection "
        + table.collections + " BEGIN " + refresh + " END;" + "CREATE TRIGGER " + name
        + "_removed AFTER DELETE ON documents WHEN OLD.collection " + table.collections + " BEGIN DELETE FROM "
        + name + " WHERE doc_id = OLD.id; END;");
    // "1" is true for each document, so this takes in the whole collection. A table that existed
    // is not refilled; its triggers have kept it up to date.
    if (!existed)
        database.execute("INSERT OR REPLACE INTO " + name + " " + table.facts("1"));
}

} // namespace

void AuditSchema::create(Database& database)
{
    auto guard = database.lock();
    for (const FactTable& table : factTables())
        createFactTable(database, table);
    // This runs after the loop because the partial index needs audit_sales, and it comes back here
    // if that table was dropped and remade. Decisions cannot be rebuilt from documents, so their
    // table is never dropped. With doc_id as its key, a sale has at most one decision.
    database.execute(R"sql(
        CREATE INDEX IF NOT EXISTS audit_sales_over_limit ON audit_sales (tenant_id, business_day, occurred_at)
            WHERE over_limit = 1;
        CREATE TABLE IF NOT EXISTS audit_decisions (
            doc_id          INTEGER PRIMARY KEY,
            tenant_id       TEXT NOT NULL,
            decision        TEXT NOT NULL CHECK (decision IN ('approve', 'reject')),
            decided_by      TEXT NOT NULL,
            decided_by_name TEXT NOT NULL,
            decided_at      TEXT NOT NULL
        );
    )sql");
}

} // namespace shop_backend
