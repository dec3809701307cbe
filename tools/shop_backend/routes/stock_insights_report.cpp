/*
 * Builds the snapshot of a shop's stock: its valuation, alerts, slow movers, last 30 days and gaps
 * in its data. The items are read once, and every section works from that one vector, so the
 * figures agree with each other. Each list is made by filtering the items to pointers, ordering
 * them and writing out the first ones. Amounts stay integers in minor units until money() writes
 * them.
 */
#include "stock_insights_report.h"

#include "report_figures.h"
#include "slow_movers.h"
#include "stock_valuation.h"
#include "utc_timestamp.h"

#include <algorithm>
#include <functional>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;
using Item = StockItems::Item;
using report_figures::money;

// An unknown amount becomes null, so that it is not taken for a price of zero.
Json moneyOrNull(const std::optional<std::int64_t>& minor) { return minor ? money(*minor) : Json(); }

// Three units at a cost of 250 tie up 750. Negative stock or a missing cost gives 0, so neither
// can lower a sum or break the order by capital.
std::int64_t capitalOf(const Item& item) { return item.quantity > 0 && item.cost ? item.quantity * *item.cost : 0; }

Json valuationJson(const StockValuation& valuation)
{
    return {{"skus", valuation.skus}, {"units", valuation.units}, {"cost", money(valuation.cost)},
        {"retail", money(valuation.retail)}, {"profit", money(valuation.profit)}, {"margin_pct", valuation.marginPct()},
        {"avg_unit_cost", money(valuation.averageUnitCost())}, {"low_stock", valuation.lowStock},
        {"out_of_stock", valuation.outOfStock}};
}

// The items that `keep` keeps, counted, the first kListed of them in `order` listed.
Json listOf(
    std::vector<const Item*> items, const std::function<bool(const Item&, const Item&)>& order, const SlowMovers& slow)
{
    // With 120 items 50 are listed, while the count below still says 120.
    const std::size_t listed = std::min(items.size(), StockInsightsReport::kListed);
    // Only the listed part is put in order. The sort is not stable, so items that compare equal
    // may come in any order.
    std::partial_sort(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(listed), items.end(),
        [&order](const Item* a, const Item* b) { return order(*a, *b); });
    Json briefs = Json::array();
    for (std::size_t i = 0; i < listed; ++i) {
        const Item& item = *items[i];
        const auto last = slow.lastSold(item);
        briefs.push_back(
            {{"category", item.category->key}, {"id", item.id}, {"name", item.name}, {"qty", item.quantity},
                {"min_level", item.lowLevel}, {"cost", moneyOrNull(item.cost)}, {"price", moneyOrNull(item.price)},
                {"capital", money(capitalOf(item))}, {"last_sold", last ? Json(*last) : Json()}});
    }
    return {{"count", items.size()}, {"items", std::move(briefs)}};
}

// The pointers lead into `items`, which must neither change nor go away while they are used.
std::vector<const Item*> keptOf(const std::vector<Item>& items, const std::function<bool(const Item&)>& keep)
{
    std::vector<const Item*> kept;
    for (const Item& item : items) {
        if (keep(item))
            kept.push_back(&item);
    }
    return kept;
}

bool byName(const Item& a, const Item& b) { return a.name < b.name; }

} // namespace

StockInsightsReport::StockInsightsReport(
    const StockItems& items, const SoldLines& lines, const StockPerformanceReport& performance)
    : items_(items)
    , lines_(lines)
    , performance_(performance)
{
}

StockInsightsReport::Json StockInsightsReport::build(
    const std::string& tenantId, std::chrono::year_month_day today) const
{
    // Must stay alive and unchanged to the end, since the lists point into it.
    const std::vector<Item> items = items_.of(tenantId);
    const SlowMovers slow(lines_, tenantId, today);

    const auto valuations = StockValuation::byCategory(items);
    Json categories = Json::object();
    // Walks the table and not the valuations, which fixes the order of the members. at() throws if
    // a category is missing, so byCategory has to give an entry even for one without items.
    for (const StockCategory& category : StockCategory::all)
        categories[std::string(category.key)] = valuationJson(valuations.at(category.key));

    // Filters, orders and writes one list; the sections below differ only in the two functions
    // they pass.
    const auto list = [&](const std::function<bool(const Item&)>& keep,
                          const std::function<bool(const Item&, const Item&)>& order) {
        return listOf(keptOf(items, keep), order, slow);
    };
    const auto byCapital = [](const Item& a, const Item& b) { return capitalOf(a) > capitalOf(b); };
    Json slowMovers = list([&slow](const Item& item) { return slow.isSlow(item); }, byCapital);
    // Summed over all slow items and not from the list, which stops at kListed and would give too
    // little.
    std::int64_t slowCapital = 0;
    for (const Item& item : items) {
        if (slow.isSlow(item))
            slowCapital += capitalOf(item);
    }
    // Both ends count, so 29 days back makes 30: for 30 June the period starts on 1 June.
    const auto last30 = ReportPeriod::days(std::chrono::sys_days(today) - std::chrono::days(29), today);
    // The performance report is given the same items and so need not load them again. Stock of
    // exactly 0 is listed as out of stock, and stock below 0 under the data's health, so no item
    // is in both lists.
    return {
        {"valuation", {{"totals", valuationJson(StockValuation::of(items))}, {"categories", std::move(categories)}}},
        {"alerts",
            {{"low_stock",
                 list([](const Item& item) { return item.isLow(); },
                     [](const Item& a, const Item& b) {
                         // The lowest quantity comes first, and the name settles equal ones.
                         return std::tie(a.quantity, a.name) < std::tie(b.quantity, b.name);
                     })},
                {"out_of_stock", list([](const Item& item) { return item.quantity == 0; }, byName)}}},
        {"slow_movers",
            {{"available", true}, {"days", SlowMovers::days}, {"capital", money(slowCapital)},
                {"count", slowMovers.at("count")}, {"items", std::move(slowMovers.at("items"))}}},
        {"last_30_days", performance_.build(tenantId, last30, items, StockPerformanceReport::Rows::None)}, {"generated_at", utcTimestampNow()},
        {"data_health",
            {{"missing_cost", list([](const Item& item) { return !item.cost; }, byName)},
                {"missing_price", list([](const Item& item) { return !item.price; }, byName)},
                {"cost_above_price",
                    list([](const Item& item) { return item.cost && item.price && *item.cost > *item.price; }, byName)},
                {"negative_stock", list([](const Item& item) { return item.quantity < 0; }, byName)}}}};
}

} // namespace shop_backend
