/*
 * Flattens sales into one table row per item line, so that reports query plain columns. One
 * generated SELECT, linesOf, feeds both the triggers and the first fill, so a line gets the same
 * value whichever way it arrives. The constructor installs the triggers and fills the table in one
 * transaction; from then on the readers rely on SQLite to keep the rows in step with the
 * documents. Each reader holds the database lock for its whole query.
 */
#include "sold_lines.h"

#include "database.h"
#include "database_transaction.h"
#include "sales_collections.h"

namespace shop_backend {

namespace {

const std::string kSales(sales_collections::sales);

// The lines of the sale document `row` ("new" in a trigger, read from `from`, narrowed by
// `alsoWhere`), from its items' JSON text; a text that is no list gives none. Its time is
// the register's: the sale's own "date", else when it was stored. A line's value is its
// share of what the bill came to after the sale's discount: the discount is shared out by
// the lines' values, each line taking what the running total's share adds, so that the
// shares add up to the discount exactly.
std::string linesOf(const std::string& row, const std::string& from, const std::string& alsoWhere = "")
{
    const std::string body = row + ".body";
    const std::string items = "json_extract(" + body + ", '$.products_json')";
    const auto at = [](const char* name) { return "json_extract(line.value, '$." + std::string(name) + "')"; };
    // A missing quantity counts as 0 and a fraction is cut off, 2.7 to 2.
    const std::string units = "CAST(coalesce(" + at("quantity") + ", 0) AS INTEGER)";
    // Times are compared as text, so they are brought to one 19-character form: "2024-05-01
    // 09:30:00" becomes "2024-05-01T09:30:00", and a bare "2024-05-01" gets midnight. Without a
    // "date" the concatenation is NULL, and coalesce moves on to "createdAt".
    const std::string time = "coalesce(substr(replace(json_extract(" + body
        + ", '$.date'), ' ', 'T') || 'T00:00:00', 1, 19), substr(json_extract(" + body
        + ", '$.createdAt'), 1, 19), '')";
    // Prices are rounded to minor units before they are multiplied, so 3 units at 12.50 give 3 *
    // 1250 = 3750. A "unit_cost" that is no number leaves the cost NULL, which keeps an unknown
    // cost apart from a cost of 0. A line without an id gets an empty kind as well, and a negative
    // discount counts as 0.
    const std::string lines = "SELECT " + row + ".id AS sale_id, " + row + ".tenant_id AS tenant_id, " + time
        + " AS sold_at, line.key AS line, CASE WHEN " + at("id") + " IS NOT NULL THEN coalesce(" + at("inventory_type")
        + ", '') ELSE '' END AS kind, coalesce(CAST(" + at("id") + " AS TEXT), '') AS item_id, coalesce("
        + at("product") + ", '') AS name, " + units + " AS units, " + units + " * CAST(round(coalesce("
        + at("amount") + ", 0) * 100) AS INTEGER) AS value, CASE WHEN json_type(line.value, '$.unit_cost') IN "
        + "('integer', 'real') THEN " + units + " * CAST(round(" + at("unit_cost")
        + " * 100) AS INTEGER) END AS cost, max(CAST(round(coalesce(json_extract(" + body
        + ", '$.discount'), 0) * 100) AS INTEGER), 0) AS discount FROM " + from + "json_each(CASE WHEN json_valid("
        + items + ") AND json_type(" + items + ") = 'array' THEN " + items + " ELSE '[]' END) AS line WHERE "
        + "line.type = 'object' AND coalesce(json_extract(" + body + ", '$.type'), 'product') = 'product'" + alsoWhere;
    // For each line, upto is the sale's running total including that line, and bill is the total
    // of all its lines.
    const std::string totals = "SELECT *, sum(value) OVER (PARTITION BY sale_id ORDER BY line) AS upto, sum(value) OVER "
                               "(PARTITION BY sale_id) AS bill FROM (" + lines + ")";
    // A discount larger than the bill is capped, so that the lines together come to 0 and not
    // less.
    const std::string off = "min(discount, bill)";
    // Integer division drops fractions, so each line takes the difference of two running shares.
    // Three lines of 1000 with a discount of 100 have running shares of 33, 66 and 100, so they
    // lose 33, 33 and 34 and keep 967, 967 and 966. A bill of 0 skips the division, which would
    // give NULL for a column that must not be NULL.
    return "SELECT sale_id, tenant_id, sold_at, line, kind, item_id, name, units, value - CASE WHEN bill > 0 THEN " + off
        + " * upto / bill - " + off + " * (upto - value) / bill ELSE 0 END, cost FROM (" + totals + ")";
}

// The columns stand in the order in which linesOf selects them; the two have to change together.
const std::string kInsert
    = "INSERT INTO sold_lines (sale_id, tenant_id, sold_at, line, kind, item_id, name, units, value, cost) ";

} // namespace

SoldLines::SoldLines(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // Starts with the column name so that "new.", "old." or "documents." can be put in front.
    const std::string isSale = "collection = '" + kSales + "'";
    database_.execute(R"sql(
        -- Kept in time order, so that a period's lines are read in one sweep.
        CREATE TABLE IF NOT EXISTS sold_lines (
            tenant_id TEXT NOT NULL,
            sold_at   TEXT NOT NULL,
            sale_id   INTEGER NOT NULL,
            line      INTEGER NOT NULL,
            kind      TEXT NOT NULL,
            item_id   TEXT NOT NULL,
            name      TEXT NOT NULL,
            units     INTEGER NOT NULL,
            value     INTEGER NOT NULL,
            cost      INTEGER,
            PRIMARY KEY (tenant_id, sold_at, sale_id, line)
        ) WITHOUT ROWID;
        CREATE INDEX IF NOT EXISTS sold_lines_by_sale ON sold_lines (sale_id);
        CREATE INDEX IF NOT EXISTS sold_lines_by_item ON sold_lines (tenant_id, kind, item_id, sold_at);
    )sql");
    // A database whose triggers still value lines before the discount is given the
    // current ones and its lines again.
    if (database_
            .prepare("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'sold_lines_on_insert' AND sql "
                     "LIKE '%$.discount%'")
            .step())
        return;
    // All or nothing, so a stop half-way leaves no triggers without their lines.
    DatabaseTransaction transaction(database_);
    // The rows go too, since the refill below would otherwise collide with them on the primary
    // key.
    database_.execute("DROP TRIGGER IF EXISTS sold_lines_on_insert; DROP TRIGGER IF EXISTS sold_lines_on_update; "
                      "DROP TRIGGER IF EXISTS sold_lines_on_delete; DELETE FROM sold_lines;");
    const std::string insert = kInsert + linesOf("new", "") + ";";
    database_.execute("CREATE TRIGGER sold_lines_on_insert AFTER INSERT ON documents WHEN new." + isSale + " BEGIN "
        + insert + " END;");
    // The old rows are deleted by sale id first, because an edit may have removed lines or moved
    // the sale to another time, which is part of the key.
    database_.execute("CREATE TRIGGER sold_lines_on_update AFTER UPDATE OF body ON documents WHEN new." + isSale
        + " BEGIN DELETE FROM sold_lines WHERE sale_id = old.id; " + insert + " END;");
    database_.execute("CREATE TRIGGER sold_lines_on_delete AFTER DELETE ON documents WHEN old." + isSale
        + " BEGIN DELETE FROM sold_lines WHERE sale_id = old.id; END;");
    // Here the rows come from the table itself, joined to the items of each document, and not from
    // a trigger's "new".
    database_.execute(kInsert + linesOf("documents", "documents, ", " AND documents." + isSale));
    transaction.commit();
}

void SoldLines::scan(
    const std::string& tenantId, const Period& period, const std::function<void(const Line&)>& visit) const
{
    // Held until the last visit returns, so a slow visitor keeps other users of the lock waiting.
    auto guard = database_.lock();
    auto select
        = database_.prepare("SELECT sale_id, sold_at, kind, item_id, name, units, value, cost FROM sold_lines "
                            "WHERE tenant_id = ?1 AND sold_at >= ?2 AND sold_at <= ?3 ORDER BY sold_at, sale_id");
    // The bounds are compared as text: an end of "2024-05-31" leaves out that day's sales, as
    // "2024-05-31T09:30:00" sorts after it.
    select.bind(1, tenantId).bind(2, period.from).bind(3, period.to);
    Line line;
    while (select.step()) {
        line.saleId = select.integer(0);
        line.soldAt = select.view(1);
        line.kind = select.view(2);
        line.itemId = select.view(3);
        line.name = select.view(4);
        line.units = select.integer(5);
        line.value = select.integer(6);
        // NULL has to be told apart here, or a line of unknown cost would pass for one that cost
        // nothing.
        line.cost = select.isNull(7) ? std::nullopt : std::optional(select.integer(7));
        visit(line);
    }
}

TextKeyIndex SoldLines::itemsSoldSince(const std::string& tenantId, const std::string& since) const
{
    auto guard = database_.lock();
    // Typed-in lines have no id and are left out, as they would all share one key.
    auto select = database_.prepare("SELECT kind || char(31) || item_id FROM sold_lines WHERE tenant_id = ?1 AND "
                                    "sold_at >= ?2 AND item_id <> ''");
    select.bind(1, tenantId).bind(2, since);
    TextKeyIndex items;
    while (select.step())
        items.insert(select.view(0));
    return items;
}

std::optional<std::string> SoldLines::lastSold(
    const std::string& tenantId, std::string_view kind, std::string_view itemId) const
{
    auto guard = database_.lock();
    auto select
        = database_.prepare("SELECT max(sold_at) FROM sold_lines WHERE tenant_id = ?1 AND kind = ?2 AND item_id = ?3");
    select.bind(1, tenantId).bind(2, kind).bind(3, itemId);
    // An aggregate without GROUP BY yields one row even when nothing matches, so the step needs no
    // check; an item never sold shows as NULL.
    select.step();
    return select.isNull(0) ? std::nullopt : std::optional(select.text(0));
}

} // namespace shop_backend
