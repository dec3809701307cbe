#pragma once

#include "report_period.h"
#include "sold_lines.h"
#include "stock_items.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace shop_backend {

// The stock financial audit, in the camelCase shape its report reads:
//   the stock now: "totalInvestment", "projectedRevenue", "projectedProfit",
//   "overallMarginPercentage", "lowStockAlerts", "deadStockAlerts" (items unsold for
//   SlowMovers::days), the units of each category ("totalFrames" ... and "stockFrames" ...),
//   "framesStats", "lensesStats", "contactLensesStats", "productsStats" and
//   "categoryBreakdown" (the four again), each "categoryName", "totalTypesCount",
//   "totalPhysicalQty", "totalInvestmentCost", "totalExpectedRevenue", "projectedProfit",
//   "profitMarginPercentage", "weightedAverageCost", "lowStockCount", "deadStockCount";
//   the period's sold stock lines (lines of an inventory item): "actualTotalRevenue",
//   "actualTotalCOGS", "realizedNetProfit" (null unless every line carried its cost),
//   "realizedProfitMarginPct", "actualItemsSold", "cogsRecorded" (whether every line
//   carried its cost), "revenueBills", "topEarningProductName" and "...Revenue",
//   "mostSoldProductName" and "...Qty" (null names without sales).
// Counts are JSON integers, money currency units summed in minor units.
class FinancialAuditReport {
public:
    using Json = nlohmann::ordered_json;

    FinancialAuditReport(const StockItems& items, const SoldLines& lines);

    [[nodiscard]] Json build(
        const std::string& tenantId, const ReportPeriod& period, std::chrono::year_month_day today) const;

private:
    const StockItems& items_;
    const SoldLines& lines_;
};

} // namespace shop_backend
