/*
 * Reads one set of stock figures from JSON, with 0 for each figure that is missing or unreadable.
 */
#include "services/stock/stock_valuation.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

StockValuation StockValuation::fromJson(const nlohmann::ordered_json& object) {
  using R = StockReaders;
  // Counts are truncated to whole numbers, units and the margin keep their fractions, and money
  // becomes minor units: 3.5 units stay 3.5, a cost of 3.5 becomes 350.
  return StockValuation{.skus = R::_i(R::at(object, "skus")),
                        .units = R::_d(R::at(object, "units")),
                        .cost = R::money(R::at(object, "cost")),
                        .retail = R::money(R::at(object, "retail")),
                        .profit = R::money(R::at(object, "profit")),
                        .marginPct = R::_d(R::at(object, "margin_pct")),
                        .avgUnitCost = R::money(R::at(object, "avg_unit_cost")),
                        .lowStock = R::_i(R::at(object, "low_stock")),
                        .outOfStock = R::_i(R::at(object, "out_of_stock"))};
}
