/*
 * Works out a shop's financial audit as one JSON object. build() reads the stock items once and
 * draws from them the value of the stock, in total and by category, and the number of slow movers;
 * then it adds up the sales lines of the period asked for. The period limits only the sales
 * figures. Sums of money are kept as whole numbers and go through money() when they are written.
 */
#include "financial_audit_report.h"

#include "report_figures.h"
#include "sales_tally.h"
#include "slow_movers.h"
#include "stock_items.h"
#include "stock_valuation.h"

#include <map>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;
using report_figures::money;

// The four categories under the names their report keys them by.
constexpr std::array<const char*, 4> kStatsKeys {"framesStats", "lensesStats", "contactLensesStats", "productsStats"};
// Entry i here and in kStatsKeys belongs to StockCategory::all[i], so a new or moved category
// needs the same change in both.
constexpr std::array<const char*, 4> kUnitsKeys {"Frames", "Lenses", "ContactLenses", "Products"};

Json statsOf(const StockCategory& category, const StockValuation& valuation, std::int64_t deadStock)
{
    return {{"categoryName", category.label}, {"totalTypesCount", valuation.skus},
        {"totalPhysicalQty", valuation.units}, {"totalInvestmentCost", money(valuation.cost)},
        {"totalExpectedRevenue", money(valuation.retail)}, {"projectedProfit", money(valuation.profit)},
        {"profitMarginPercentage", valuation.marginPct()}, {"weightedAverageCost", money(valuation.averageUnitCost())},
        {"lowStockCount", valuation.lowStock}, {"deadStockCount", deadStock}};
}

// The name of the sold item now, else as its line wrote it.
std::string nameOf(const SalesTally::ItemSales& sold, const std::vector<StockItems::Item>& items)
{
    // Id and kind both have to match. An item renamed since the sale shows its new name, a deleted
    // one the name on its line.
    for (const StockItems::Item& item : items) {
        if (item.id == sold.itemId && item.category->kind == sold.kind)
            return item.name;
    }
    return sold.name;
}

} // namespace

FinancialAuditReport::FinancialAuditReport(const StockItems& items, const SoldLines& lines)
    : items_(items)
    , lines_(lines)
{
}

FinancialAuditReport::Json FinancialAuditReport::build(
    const std::string& tenantId, const ReportPeriod& period, std::chrono::year_month_day today) const
{
    const std::vector<StockItems::Item> items = items_.of(tenantId);
    // Takes `today`, not the period, so dead stock doesn't change with the period asked for.
    const SlowMovers slow(lines_, tenantId, today);
    const StockValuation totals = StockValuation::of(items);
    // Not const, because the lookups below use [], which adds an empty entry for a category that
    // has none.
    std::map<std::string_view, StockValuation> byCategory = StockValuation::byCategory(items);
    std::map<std::string_view, std::int64_t> deadByCategory;
    std::int64_t dead = 0;
    for (const StockItems::Item& item : items) {
        if (slow.isSlow(item)) {
            ++deadByCategory[item.category->key];
            ++dead;
        }
    }

    Json audit {{"totalInvestment", money(totals.cost)}, {"projectedRevenue", money(totals.retail)},
        {"projectedProfit", money(totals.profit)}, {"overallMarginPercentage", totals.marginPct()},
        {"lowStockAlerts", totals.lowStock}, {"deadStockAlerts", dead}};
    for (const char* prefix : {"total", "stock"}) {
        for (std::size_t i = 0; i < StockCategory::all.size(); ++i)
            audit[prefix + std::string(kUnitsKeys[i])] = byCategory[StockCategory::all[i].key].units;
    }
    Json breakdown = Json::array();
    for (std::size_t i = 0; i < StockCategory::all.size(); ++i) {
        const StockCategory& category = StockCategory::all[i];
        Json stats = statsOf(category, byCategory[category.key], deadByCategory[category.key]);
        // Copied here before the next line moves it away; the other order would store an emptied
        // value.
        audit[kStatsKeys[i]] = stats;
        breakdown.push_back(std::move(stats));
    }
    audit["categoryBreakdown"] = std::move(breakdown);

    std::int64_t revenue = 0;
    std::int64_t cogs = 0;
    std::int64_t units = 0;
    std::int64_t uncosted = 0;
    const SalesTally::ItemSales* topEarning = nullptr;
    const SalesTally::ItemSales* mostSold = nullptr;
    const SalesTally tally = SalesTally::of(lines_, tenantId, period.times);
    // topEarning and mostSold point into this vector, so it must stay unchanged until the answer
    // is built.
    const std::vector<SalesTally::ItemSales> sold = tally.items();
    for (const SalesTally::ItemSales& row : sold) {
        // Rows tied to no stock item stay out of the sums and the best sellers.
        if (row.itemId.empty())
            continue;
        revenue += row.value;
        cogs += row.cost;
        units += row.units;
        uncosted += row.uncostedLines;
        // Strictly greater, so among equal rows the first one stays.
        if (!topEarning || row.value > topEarning->value)
            topEarning = &row;
        if (!mostSold || row.units > mostSold->units)
            mostSold = &row;
    }
    // One line without a cost is enough to withhold the profit: it becomes null and its margin
    // 0.0, while actualTotalCOGS still gives the costs that are known. With revenue 10000 and
    // costs of 6000, all recorded, the profit is 4000.
    const bool cogsRecorded = uncosted == 0;
    const std::int64_t profit = revenue - cogs;
    audit.update(Json {{"actualTotalRevenue", money(revenue)}, {"actualTotalCOGS", money(cogs)},
        {"realizedNetProfit", cogsRecorded ? money(profit) : Json()},
        {"realizedProfitMarginPct", cogsRecorded ? report_figures::percentOf(profit, revenue) : 0.0},
        {"actualItemsSold", units}, {"cogsRecorded", cogsRecorded}, {"revenueBills", tally.stockBills()},
        {"topEarningProductName", topEarning ? Json(nameOf(*topEarning, items)) : Json()},
        {"topEarningProductRevenue", money(topEarning ? topEarning->value : 0)},
        {"mostSoldProductName", mostSold ? Json(nameOf(*mostSold, items)) : Json()},
        {"mostSoldProductQty", mostSold ? mostSold->units : 0}});
    return audit;
}

} // namespace shop_backend
