#pragma once

#include "sold_lines.h"
#include "stock_performance_report.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace shop_backend {

// The shop's stock snapshot:
//   "valuation"     "totals" and "categories" (the four, in order), each "skus", "units",
//                   "cost", "retail", "profit", "margin_pct", "avg_unit_cost", "low_stock",
//                   "out_of_stock" (see StockValuation)
//   "alerts"        "low_stock" and "out_of_stock", each {"count", "items"}
//   "slow_movers"   "available", "days", "capital" (their units at cost), "count", "items"
//   "last_30_days"  the performance object of today and the 29 days before, its "rows"
//                   empty: the snapshot shows its totals, trend and best sellers, and the
//                   performance report lists the items
//   "generated_at"  UTC
//   "data_health"   "missing_cost", "missing_price", "cost_above_price", "negative_stock",
//                   each {"count", "items"}
// An item is {"category", "id", "name", "qty", "min_level", "cost", "price", "capital",
// "last_sold"}, null for a price or a sale it has not; each list carries its first
// kListed items, its count all of them.
class StockInsightsReport {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t kListed = 50;

    StockInsightsReport(const StockItems& items, const SoldLines& lines, const StockPerformanceReport& performance);

    [[nodiscard]] Json build(const std::string& tenantId, std::chrono::year_month_day today) const;

private:
    const StockItems& items_;
    const SoldLines& lines_;
    const StockPerformanceReport& performance_;
};

} // namespace shop_backend
