/*
 * Turns the sold lines of a period into one JSON report with rows, totals, category totals, a
 * trend and the two best sellers. SalesTally does the summing per item; build() then walks its
 * items once, feeding the overall and the category sums together, and looks up the matching stock
 * item for a row's current name and quantity. Totals and trend take their profit from costed lines
 * alone, while a single row shows a profit only if all its lines had a cost. Amounts stay in minor
 * units until they are written into the JSON.
 */
#include "stock_performance_report.h"

#include "order_figures.h"
#include "report_figures.h"

#include <map>
#include <unordered_map>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMostDailyDays = 62;
// Both lengths count characters of a date text: "2024-03-15" has 10, and its month "2024-03" has
// 7.
constexpr std::size_t kDayTextLength = 10;
constexpr std::size_t kMonthLength = 7;

using report_figures::money;
using report_figures::percentOf;

// The sums of a set of sold items.
struct Figures {
    std::int64_t units = 0;
    std::int64_t value = 0;
    // Value of the lines that had a cost, kept apart from value so that profit doesn't count
    // uncosted sales as pure gain.
    std::int64_t costedValue = 0;
    std::int64_t cost = 0;
    std::int64_t costedLines = 0;
    std::int64_t items = 0;

    void add(const SalesTally::ItemSales& sold)
    {
        units += sold.units;
        value += sold.value;
        costedValue += sold.costedValue;
        cost += sold.cost;
        costedLines += sold.costedLines;
        ++items;
    }

    // With value 1000, costed value 800 and cost 600, the profit is 200, the margin 25 percent of
    // 800 and the coverage 80 percent of 1000. Bills and orders are passed in because they can't
    // be summed from items: one bill may hold several.
    [[nodiscard]] Json json(std::int64_t bills, std::pair<std::int64_t, std::int64_t> orders) const
    {
        const bool costed = costedLines > 0;
        const std::int64_t profit = costedValue - cost;
        return {{"units", units}, {"value", money(value)}, {"cost", money(cost)}, {"costed_value", money(costedValue)},
            {"profit", costed ? money(profit) : Json()},
            {"margin_pct", costed ? Json(percentOf(profit, costedValue)) : Json()},
            {"cost_coverage_pct", percentOf(costedValue, value)}, {"items", items}, {"pos_bills", bills},
            {"rx_orders", orders.first}, {"rx_order_value", money(orders.second)}};
    }
};

// Holds views, not copies: the texts belong to the stock items and tally rows, which must outlive
// the key. The kind is part of it, so equal ids in two categories stay apart.
struct ItemKey {
    std::string_view kind;
    std::string_view id;
    bool operator==(const ItemKey&) const = default;
};

struct ItemKeyHash {
    std::size_t operator()(const ItemKey& key) const
    {
        // The factor makes the order count, so swapping kind and id doesn't generally give the
        // same hash.
        return std::hash<std::string_view>()(key.kind) * 31 + std::hash<std::string_view>()(key.id);
    }
};

using report_figures::sizedObject;

// One uncosted line is enough to blank cost, profit and margin here, though the item's costed
// lines still count in the totals. The item may be null, for a typed-in name or an id no longer in
// stock.
Json rowOf(const SalesTally::ItemSales& sold, const StockItems::Item* item)
{
    const bool costed = sold.uncostedLines == 0;
    const std::int64_t profit = sold.value - sold.cost;
    const bool linked = !sold.itemId.empty();
    // Ten is the number of members set below; keep the two in step.
    Json row = sizedObject(10);
    row["category"] = StockCategory::ofKind(sold.kind).key;
    // The stock item's present name wins over the one in the sales, so a renamed item shows its
    // new name.
    row["name"] = item ? item->name : sold.name;
    row["linked"] = linked;
    row["units"] = sold.units;
    row["value"] = money(sold.value);
    row["cost"] = costed ? money(sold.cost) : Json();
    row["profit"] = costed ? money(profit) : Json();
    row["margin_pct"] = costed ? Json(percentOf(profit, sold.value)) : Json();
    row["in_stock"] = item ? Json(item->quantity) : Json();
    row["last_sold"] = sold.lastSold;
    return row;
}

} // namespace

StockPerformanceReport::StockPerformanceReport(OrderFigures& orders, const SoldLines& lines)
    : orders_(orders)
    , lines_(lines)
{
}

StockPerformanceReport::Json StockPerformanceReport::build(const std::string& tenantId, const ReportPeriod& period,
    const std::vector<StockItems::Item>& items, Rows listed) const
{
    std::unordered_map<ItemKey, const StockItems::Item*, ItemKeyHash> itemsByKey;
    itemsByKey.reserve(items.size());
    // emplace keeps the first entry, so of two items with the same kind and id the earlier in the
    // list is used.
    for (const StockItems::Item& item : items)
        itemsByKey.emplace(ItemKey {item.category->kind, item.id}, &item);

    const SalesTally tally = SalesTally::of(lines_, tenantId, period.times);
    const std::vector<SalesTally::ItemSales> sold = tally.items();
    Figures totals;
    std::map<std::string_view, Figures> byCategory;
    const auto rowOfSold = [&itemsByKey](const SalesTally::ItemSales& row) {
        // A typed-in name has no id and skips the lookup, so it can't match a stock item whose id
        // is empty.
        const auto item = row.itemId.empty() ? itemsByKey.end() : itemsByKey.find({row.kind, row.itemId});
        return rowOf(row, item == itemsByKey.end() ? nullptr : item->second);
    };
    Json rows = Json::array();
    if (listed == Rows::Each)
        rows.get_ref<Json::array_t&>().reserve(sold.size());
    const SalesTally::ItemSales* bestByUnits = nullptr;
    for (const SalesTally::ItemSales& row : sold) {
        if (listed == Rows::Each)
            rows.push_back(rowOfSold(row));
        totals.add(row);
        byCategory[StockCategory::ofKind(row.kind).key].add(row);
        // The strict comparison keeps the earlier row on a tie. The pointer stays valid because
        // sold isn't changed after this.
        if (!bestByUnits || row.units > bestByUnits->units)
            bestByUnits = &row;
    }
    Json categories = Json::object();
    // Going through all categories, not just the sold ones, gives a category without sales an
    // entry of zeros and nulls.
    for (const StockCategory& category : StockCategory::all)
        categories[std::string(category.key)] = byCategory[category.key].json(tally.billsOf(category.key), {0, 0});
    Json bestByUnitsRow = bestByUnits ? rowOfSold(*bestByUnits) : Json();
    // Relies on tally.items() putting the highest value first.
    Json bestByValue = sold.empty() ? Json() : rowOfSold(sold.front());
    // Set in place: the rows of a year are tens of thousands.
    Json report = sizedObject(6);
    report["rows"] = std::move(rows);
    report["totals"] = totals.json(tally.bills(), orders_.made(tenantId, period.times.from, period.times.to));
    report["by_category"] = std::move(categories);
    report["trend"] = trend(tally, period);
    report["best_by_value"] = std::move(bestByValue);
    report["best_by_units"] = std::move(bestByUnitsRow);
    return report;
}

StockPerformanceReport::Json StockPerformanceReport::trend(const SalesTally& tally, const ReportPeriod& period)
{
    // An open end of the period falls back to the first or last day with sales. If that gives no
    // day either, the trend is empty.
    const auto from = period.fromDay ? period.fromDay : ReportPeriod::dayOf(tally.firstDay());
    const auto to = period.toDay ? period.toDay : ReportPeriod::dayOf(tally.lastDay());
    Json points = Json::array();
    if (!from || !to)
        return points;
    // Both ends count, hence the 1 added: 1 March to 1 May is 62 days and is shown per day, while
    // 2 May makes 63 and switches to months.
    const auto days = (std::chrono::sys_days(*to) - std::chrono::sys_days(*from)).count() + 1;
    for (const SalesTally::Bucket& bucket : tally.buckets(days <= kMostDailyDays ? kDayTextLength : kMonthLength)) {
        points.push_back({{"bucket", bucket.bucket}, {"value", money(bucket.value)},
            {"profit", bucket.costedLines > 0 ? money(bucket.costedValue - bucket.cost) : Json()},
            {"cost", money(bucket.cost)}, {"units", bucket.units}});
    }
    return points;
}

} // namespace shop_backend
