#include "stock_items.h"

#include "database.h"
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
    const std::string text = row.text(column);
    double number = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec != std::errc {} || read.ptr != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<std::int64_t> moneyOf(const SqliteStatement& row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    const auto minor = MinorUnits::of(nlohmann::ordered_json(row.text(column)));
    return minor && *minor > 0 ? minor : std::nullopt;
}

// Whole units, a fraction dropped; what is no number counts 0.
std::int64_t wholeOf(const SqliteStatement& row, int column)
{
    constexpr double most = 1e15;
    const double number = numberOf(row, column).value_or(0);
    return std::abs(number) < most ? static_cast<std::int64_t>(number) : 0;
}

} // namespace

bool StockItems::Item::isLow() const
{
    return quantity >= 1 && quantity <= lowLevel;
}

std::vector<StockItems::Item> StockItems::of(Database& database, const std::string& tenantId)
{
    std::vector<Item> items;
    auto guard = database.lock();
    for (const StockCategory& category : StockCategory::all) {
        auto select = database.prepare("SELECT coalesce(CAST(json_extract(body, '$.id') AS TEXT), CAST(id AS TEXT)), "
            + std::string(category.nameSql) + ", json_extract(body, '$." + std::string(category.quantity) + "'), "
            + std::string(category.lowLevelSql) + ", json_extract(body, '$.purchase_price'), "
            + std::string(category.priceSql) + " FROM documents WHERE tenant_id = ?1 AND collection = ?2 ORDER BY id");
        select.bind(1, tenantId).bind(2, category.collection);
        while (select.step()) {
            items.push_back({&category, select.text(0), select.text(1), wholeOf(select, 2), wholeOf(select, 3),
                moneyOf(select, 4), moneyOf(select, 5)});
        }
    }
    return items;
}

} // namespace shop_backend
