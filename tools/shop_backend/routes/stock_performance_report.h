#pragma once

#include "report_period.h"
#include "sales_tally.h"
#include "sold_lines.h"
#include "stock_items.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace shop_backend {

class OrderFigures;

// What the shop's counter sold over a period, item by item, as one performance object:
//   "rows"         one per sold item (or typed-in name), best sellers by value first:
//                  "key", "item_id", "category", "name", "linked", "units", "value", "cost",
//                  "profit", "margin_pct" (of the value), "in_stock" (the item's units now),
//                  "last_sold" (in the period); a row with any line sold without a cost has
//                  no cost, profit or margin (null)
//   "totals"       "units", "value", "cost" and "costed_value" (the value of the lines sold
//                  with a cost), "profit" = costed_value - cost and "margin_pct" of
//                  costed_value (both null when no line had a cost), "cost_coverage_pct"
//                  (costed_value of value), "items" (rows), "pos_bills", "rx_orders" and
//                  "rx_order_value" (the prescription orders of the period)
//   "by_category"  the same totals for each of the four categories (orders are the shop's
//                  alone, so 0 there)
//   "trend"        "bucket", "value", "profit", "cost", "units" per day ("yyyy-MM-dd") when
//                  the period spans up to 62 days, else per month ("yyyy-MM"); only buckets
//                  with sales
//   "best_by_value", "best_by_units"  a row each, or null without sales
// Money is summed in minor units and sent in currency units; a ratio over 0 is 0.
class StockPerformanceReport {
public:
    using Json = nlohmann::ordered_json;

    StockPerformanceReport(OrderFigures& orders, const SoldLines& lines);

    // Whether "rows" lists every sold item, or is left empty for a caller that shows only
    // the totals, the trend and the best sellers.
    enum class Rows { Each, None };

    [[nodiscard]] Json build(const std::string& tenantId, const ReportPeriod& period,
        const std::vector<StockItems::Item>& items, Rows listed = Rows::Each) const;

private:
    [[nodiscard]] static Json trend(const SalesTally& tally, const ReportPeriod& period);
    OrderFigures& orders_;
    const SoldLines& lines_;
};

} // namespace shop_backend
