/*
 * Reads the sums of a sales report from one JSON object, taking them as sent without checking them
 * against each other. Profit, margin and cost coverage can stay empty, which keeps an unknown
 * figure apart from a zero.
 */
#include "services/stock/perf_totals.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

PerfTotals PerfTotals::fromJson(const nlohmann::ordered_json& object) {
  using R = StockReaders;
  // With a value of 1000 and a costedValue of 800, rows worth 200 have no cost.
  return PerfTotals{.units = R::_d(R::at(object, "units")),
                    .value = R::money(R::at(object, "value")),
                    .cost = R::money(R::at(object, "cost")),
                    .costedValue = R::money(R::at(object, "costed_value")),
                    .profit = R::moneyOrNone(R::at(object, "profit")),
                    .marginPct = R::_dn(R::at(object, "margin_pct")),
                    .costCoveragePct = R::_dn(R::at(object, "cost_coverage_pct")),
                    .items = R::_i(R::at(object, "items")),
                    .posBills = R::_i(R::at(object, "pos_bills")),
                    .rxOrders = R::_i(R::at(object, "rx_orders")),
                    .rxOrderValue = R::money(R::at(object, "rx_order_value"))};
}
