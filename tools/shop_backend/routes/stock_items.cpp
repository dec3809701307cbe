/*
 * Keeps the figures of stock items in a flat SQL table beside the JSON documents and reads them
 * back per shop. The constructor brings the table and its triggers up to date in one transaction;
 * from then on SQLite itself copies a written document into the table, so no method here has to be
 * called on a write. Reading is a single select whose texts are turned into whole units and minor
 * units row by row. Both sides share the category column, which holds an index into
 * StockCategory::all.
 */
#include "stock_items.h"

#include "database.h"
#include "database_transaction.h"
#include "minor_units.h"

#include <charconv>
#include <cmath>

namespace shop_backend {

namespace {

// A column's number, written as a number or as its text; nothing for anything else.
std::optional<double> numberOf(const SqliteStatement& row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    const std::string_view text = row.view(column);
    double number = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use, so "12 pcs" reads 12 but ends short of
    // the text and is refused. It also accepts "inf" and "nan", which the finite check turns away.
    if (read.ec != std::errc {} || read.ptr != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Zero and negative amounts come back as nothing, just like a missing one, so callers test one
// condition for "has a price".
std::optional<std::int64_t> moneyOf(const SqliteStatement& row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    // The text is wrapped as a JSON string because MinorUnits::of takes a JSON value.
    const auto minor = MinorUnits::of(nlohmann::ordered_json(row.text(column)));
    return minor && *minor > 0 ? minor : std::nullopt;
}

// Whole units, a fraction dropped; what is no number counts 0.
std::int64_t wholeOf(const SqliteStatement& row, int column)
{
    // Casting a double beyond the range of int64 is undefined, so anything of this size or more
    // counts 0. The cast cuts toward zero: "2.9" gives 2 and "-2.9" gives -2.
    constexpr double most = 1e15;
    const double number = numberOf(row, column).value_or(0);
    return std::abs(number) < most ? static_cast<std::int64_t>(number) : 0;
}

} // namespace

// With a low level of 5, quantities 1 to 5 are low; 0 is out of stock instead, and a low level of
// 0 makes nothing low. Items read with Detail::Sales carry a low level of 0, so this is false for
// them.
bool StockItems::Item::isLow() const { return quantity >= 1 && quantity <= lowLevel; }

StockItems::StockItems(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // A table from before items kept when they were stocked, or their figures as texts, is
    // made again.
    const bool isCurrent = database_.hasColumn("stock_items", "stocked_at")
        && database_
               .prepare("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'stock_items_frames_on_insert' "
                        "AND sql LIKE '%AS TEXT), CAST(json_extract(body, ''$.purchase_price'') AS TEXT)%'")
               .step();
    // All or nothing, so a stop half-way leaves no table without its items.
    DatabaseTransaction transaction(database_);
    // The triggers must go with the table, since CREATE TRIGGER IF NOT EXISTS below would keep an
    // old one under the same name. A changed trigger text therefore reaches an existing database
    // only when the check above fails for it.
    if (!isCurrent) {
        database_.execute("DROP TABLE IF EXISTS stock_items;");
        for (const StockCategory& category : StockCategory::all) {
            for (const char* event : {"insert", "update", "delete"})
                database_.execute("DROP TRIGGER IF EXISTS stock_items_" + std::string(category.key) + "_on_"
                    + event + ";");
        }
    }
    // The four figure columns have no declared type, so SQLite stores the texts as they come; a
    // numeric type would convert them back to numbers.
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS stock_items (
            doc_id    INTEGER PRIMARY KEY,
            tenant_id TEXT NOT NULL,
            category  INTEGER NOT NULL,
            item_id   TEXT NOT NULL,
            name      TEXT NOT NULL,
            quantity,
            low_level,
            cost,
            price,
            stocked_at TEXT NOT NULL
        );
        CREATE INDEX IF NOT EXISTS stock_items_by_shop ON stock_items (tenant_id, category, doc_id);
    )sql");
    // The position i is written into the rows and the trigger texts. Reordering StockCategory::all
    // would give rows already stored another category.
    for (std::size_t i = 0; i < StockCategory::all.size(); ++i) {
        const StockCategory& category = StockCategory::all[i];
        const std::string inCategory = "collection = '" + std::string(category.collection) + "'";
        // Shared by the triggers and the first fill, it ends in an open WHERE that each use
        // completes. As doc_id is the primary key, OR REPLACE swaps the old row for the new one on
        // an update.
        const std::string copy = "INSERT OR REPLACE INTO stock_items SELECT id, tenant_id, " + std::to_string(i)
            + ", coalesce(CAST(json_extract(body, '$.id') AS TEXT), CAST(id AS TEXT)), " + std::string(category.nameSql)
            + ", CAST(json_extract(body, '$." + std::string(category.quantity) + "') AS TEXT), CAST("
            + std::string(category.lowLevelSql) + " AS TEXT), CAST(json_extract(body, '$.purchase_price') AS TEXT), CAST("
            + std::string(category.priceSql) + " AS TEXT), coalesce(json_extract(body, '$.createdAt'), '') FROM "
            + "documents WHERE ";
        const std::string trigger = "CREATE TRIGGER IF NOT EXISTS stock_items_" + std::string(category.key);
        // An AFTER trigger finds the new document already in the table, so the copy can select it
        // by its id.
        database_.execute(trigger + "_on_insert AFTER INSERT ON documents WHEN new." + inCategory + " BEGIN " + copy
            + "id = new.id; END;");
        database_.execute(trigger + "_on_update AFTER UPDATE OF body ON documents WHEN new." + inCategory + " BEGIN "
            + copy + "id = new.id; END;");
        database_.execute(trigger + "_on_delete AFTER DELETE ON documents WHEN old." + inCategory
            + " BEGIN DELETE FROM stock_items WHERE doc_id = old.id; END;");
        // Items stored before the triggers existed are copied once here; a current table has them
        // already.
        if (!isCurrent)
            database_.execute(copy + inCategory);
    }
    transaction.commit();
}

std::vector<StockItems::Item> StockItems::of(const std::string& tenantId, Detail detail) const
{
    const bool full = detail == Detail::Full;
    std::vector<Item> items;
    auto guard = database_.lock();
    auto select = database_.prepare("SELECT category, item_id, name, quantity, low_level, cost, price, stocked_at FROM "
                                    "stock_items WHERE tenant_id = ?1 ORDER BY category, doc_id");
    select.bind(1, tenantId);
    while (select.step()) {
        // A negative number becomes a huge one in this cast, so the single comparison below
        // catches both ends of the range.
        const auto category = static_cast<std::size_t>(select.integer(0));
        if (category >= StockCategory::all.size())
            continue;
        // The column numbers follow the order of the select above. For Detail::Sales the last four
        // columns are neither read nor parsed.
        items.push_back({&StockCategory::all[category], select.text(1), select.text(2), wholeOf(select, 3),
            full ? wholeOf(select, 4) : 0, full ? moneyOf(select, 5) : std::nullopt,
            full ? moneyOf(select, 6) : std::nullopt, full ? select.text(7) : std::string()});
    }
    return items;
}

} // namespace shop_backend
