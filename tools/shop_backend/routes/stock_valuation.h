#pragma once

#include "stock_items.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace shop_backend {

// The stock figures of a set of items. Only units above 0 are valued; a negative stock is
// a fault of the records, reported apart. Money in minor units.
struct StockValuation {
    std::int64_t skus = 0; // items with units above 0
    std::int64_t units = 0;
    std::int64_t cost = 0; // units at cost, of the items with a cost
    std::int64_t costedUnits = 0;
    std::int64_t retail = 0; // units at the selling price, of the items with one
    // Of the items with both a cost and a selling price:
    std::int64_t pricedRetail = 0;
    std::int64_t profit = 0;
    std::int64_t lowStock = 0;
    std::int64_t outOfStock = 0; // items with exactly 0 units

    [[nodiscard]] static StockValuation of(const std::vector<StockItems::Item>& items);
    // By category key, each of the four present.
    [[nodiscard]] static std::map<std::string_view, StockValuation> byCategory(
        const std::vector<StockItems::Item>& items);

    void add(const StockItems::Item& item);
    // In percent of the retail value of the items with both prices; 0 over none.
    [[nodiscard]] double marginPct() const;
    // In minor units, rounded half away from zero; 0 without costed units.
    [[nodiscard]] std::int64_t averageUnitCost() const;
};

} // namespace shop_backend
