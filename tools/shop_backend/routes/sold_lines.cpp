#include "sold_lines.h"

#include "database.h"
#include "sales_collections.h"
#include "stock_category.h"

namespace shop_backend {

namespace {

const std::string kSales(sales_collections::sales);

// The lines of the sale document `row` ("new" in a trigger, read from `from`), from its
// items' JSON text; a text that is no list gives none. Its time is the register's: the
// sale's own "date", else when it was stored.
std::string linesOf(const std::string& row, const std::string& from)
{
    const std::string body = row + ".body";
    const std::string items = "json_extract(" + body + ", '$.products_json')";
    const auto at = [](const char* name) { return "json_extract(line.value, '$." + std::string(name) + "')"; };
    const std::string units = "CAST(coalesce(" + at("quantity") + ", 0) AS INTEGER)";
    const std::string time = "coalesce(substr(replace(json_extract(" + body
        + ", '$.date'), ' ', 'T') || 'T00:00:00', 1, 19), substr(json_extract(" + body + ", '$.createdAt'), 1, 19))";
    return "SELECT " + row + ".id, " + row + ".tenant_id, " + time + ", CASE WHEN " + at("id")
        + " IS NOT NULL THEN coalesce(" + at("inventory_type") + ", '') ELSE '' END, coalesce(CAST(" + at("id")
        + " AS TEXT), ''), coalesce(" + at("product") + ", ''), " + units + ", " + units + " * CAST(round(coalesce("
        + at("amount") + ", 0) * 100) AS INTEGER), CASE WHEN json_type(line.value, '$.unit_cost') IN ('integer', "
        + "'real') THEN " + units + " * CAST(round(" + at("unit_cost") + " * 100) AS INTEGER) END FROM " + from
        + "json_each(CASE WHEN json_valid(" + items + ") AND json_type(" + items + ") = 'array' THEN " + items
        + " ELSE '[]' END) AS line WHERE line.type = 'object' AND coalesce(json_extract(" + body
        + ", '$.type'), 'product') = 'product'";
}

constexpr const char* kInPeriod = "tenant_id = ?1 AND sold_at >= ?2 AND sold_at <= ?3";

} // namespace

SoldLines::SoldLines(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    const bool isNew = !database_.prepare("SELECT 1 FROM sqlite_master WHERE name = 'sold_lines'").step();
    const std::string isSale = "collection = '" + kSales + "'";
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS sold_lines (
            sale_id   INTEGER NOT NULL,
            tenant_id TEXT NOT NULL,
            sold_at   TEXT NOT NULL,
            kind      TEXT NOT NULL,
            item_id   TEXT NOT NULL,
            name      TEXT NOT NULL,
            units     INTEGER NOT NULL,
            value     INTEGER NOT NULL,
            cost      INTEGER
        );
        CREATE INDEX IF NOT EXISTS sold_lines_by_time ON sold_lines (tenant_id, sold_at);
        CREATE INDEX IF NOT EXISTS sold_lines_by_sale ON sold_lines (sale_id);
        CREATE INDEX IF NOT EXISTS sold_lines_by_item ON sold_lines (tenant_id, kind, item_id, sold_at);
    )sql");
    const std::string insert = "INSERT INTO sold_lines " + linesOf("new", "") + ";";
    database_.execute("CREATE TRIGGER IF NOT EXISTS sold_lines_on_insert AFTER INSERT ON documents WHEN new." + isSale
        + " BEGIN " + insert + " END;");
    database_.execute("CREATE TRIGGER IF NOT EXISTS sold_lines_on_update AFTER UPDATE OF body ON documents WHEN new."
        + isSale + " BEGIN DELETE FROM sold_lines WHERE sale_id = old.id; " + insert + " END;");
    database_.execute("CREATE TRIGGER IF NOT EXISTS sold_lines_on_delete AFTER DELETE ON documents WHEN old." + isSale
        + " BEGIN DELETE FROM sold_lines WHERE sale_id = old.id; END;");
    if (isNew) {
        database_.execute("INSERT INTO sold_lines " + linesOf("documents", "documents, ") + " AND documents." + isSale);
    }
}

std::vector<SoldLines::ItemSales> SoldLines::byItem(const std::string& tenantId, const Period& period) const
{
    auto guard = database_.lock();
    // Typed-in lines group by their name in any letter case.
    // The newest name: the one packed behind the latest time.
    auto select = database_.prepare(std::string("SELECT kind, item_id, substr(max(sold_at || char(31) || name), "
                                                "length(max(sold_at)) + 2), sum(units), sum(value), "
                                                "sum(CASE WHEN cost IS NOT NULL THEN value ELSE 0 END), "
                                                "coalesce(sum(cost), 0), count(cost), sum(cost IS NULL), max(sold_at) "
                                                "FROM sold_lines WHERE ")
        + kInPeriod + " GROUP BY kind, item_id, CASE WHEN item_id = '' THEN lower(name) ELSE '' END "
                      "ORDER BY 5 DESC, 4 DESC, 3");
    select.bind(1, tenantId).bind(2, period.from).bind(3, period.to);
    std::vector<ItemSales> items;
    while (select.step()) {
        items.push_back({select.text(0), select.text(1), select.text(2), select.integer(3), select.integer(4),
            select.integer(5), select.integer(6), select.integer(7), select.integer(8), select.text(9)});
    }
    return items;
}

std::vector<SoldLines::Bucket> SoldLines::byBucket(
    const std::string& tenantId, const Period& period, int bucketLength) const
{
    auto guard = database_.lock();
    auto select = database_.prepare(std::string("SELECT substr(sold_at, 1, ?4) AS bucket, sum(units), sum(value), "
                                                "sum(CASE WHEN cost IS NOT NULL THEN value ELSE 0 END), "
                                                "coalesce(sum(cost), 0), count(cost) FROM sold_lines WHERE ")
        + kInPeriod + " GROUP BY bucket ORDER BY bucket");
    select.bind(1, tenantId).bind(2, period.from).bind(3, period.to).bind(4, std::int64_t {bucketLength});
    std::vector<Bucket> buckets;
    while (select.step()) {
        buckets.push_back({select.text(0), select.integer(1), select.integer(2), select.integer(3), select.integer(4),
            select.integer(5)});
    }
    return buckets;
}

SoldLines::Bills SoldLines::bills(const std::string& tenantId, const Period& period) const
{
    auto guard = database_.lock();
    Bills bills;
    auto all = database_.prepare(
        std::string("SELECT count(DISTINCT sale_id), count(DISTINCT CASE WHEN item_id <> '' THEN sale_id END) "
                    "FROM sold_lines WHERE ")
        + kInPeriod);
    all.bind(1, tenantId).bind(2, period.from).bind(3, period.to);
    all.step();
    bills.all = all.integer(0);
    bills.withStock = all.integer(1);
    auto byCategory = database_.prepare("SELECT " + StockCategory::keySqlOfKind("kind")
        + " AS category, count(DISTINCT sale_id) FROM sold_lines WHERE " + kInPeriod + " GROUP BY category");
    byCategory.bind(1, tenantId).bind(2, period.from).bind(3, period.to);
    while (byCategory.step())
        bills.byCategory[byCategory.text(0)] = byCategory.integer(1);
    return bills;
}

std::pair<std::string, std::string> SoldLines::span(const std::string& tenantId, const Period& period) const
{
    auto guard = database_.lock();
    auto select = database_.prepare(
        std::string("SELECT coalesce(min(sold_at), ''), coalesce(max(sold_at), '') FROM sold_lines WHERE ") + kInPeriod);
    select.bind(1, tenantId).bind(2, period.from).bind(3, period.to);
    select.step();
    return {select.text(0), select.text(1)};
}

std::map<std::pair<std::string, std::string>, std::string> SoldLines::lastSold(const std::string& tenantId) const
{
    auto guard = database_.lock();
    auto select = database_.prepare(
        "SELECT kind, item_id, max(sold_at) FROM sold_lines WHERE tenant_id = ?1 AND item_id <> '' GROUP BY kind, item_id");
    select.bind(1, tenantId);
    std::map<std::pair<std::string, std::string>, std::string> last;
    while (select.step())
        last.emplace(std::pair {select.text(0), select.text(1)}, select.text(2));
    return last;
}

} // namespace shop_backend
