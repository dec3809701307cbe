/*
 * Sums the quantity, cost, selling value and profit of stock items, for a whole list or per
 * category, by passing each item through add().
 */
#include "stock_valuation.h"

#include "report_figures.h"

#include <cmath>

namespace shop_backend {

StockValuation StockValuation::of(const std::vector<StockItems::Item>& items)
{
    StockValuation valuation;
    for (const StockItems::Item& item : items)
        valuation.add(item);
    return valuation;
}

std::map<std::string_view, StockValuation> StockValuation::byCategory(const std::vector<StockItems::Item>& items)
{
    std::map<std::string_view, StockValuation> categories;
    // Filled beforehand so that a category without items still appears, with zeros.
    for (const StockCategory& category : StockCategory::all)
        categories[category.key] = {};
    for (const StockItems::Item& item : items)
        categories[item.category->key].add(item);
    return categories;
}

void StockValuation::add(const StockItems::Item& item)
{
    // Both counts come before the early return, since an item with 0 units must be counted but not
    // valued. A negative quantity is neither out of stock nor low.
    if (item.quantity == 0)
        ++outOfStock;
    if (item.isLow())
        ++lowStock;
    if (item.quantity <= 0)
        return;
    ++skus;
    units += item.quantity;
    if (item.cost) {
        cost += item.quantity * *item.cost;
        costedUnits += item.quantity;
    }
    if (item.price)
        retail += item.quantity * *item.price;
    // Profit needs both prices: 3 units at cost 100 and price 150 add 450 here and 150 to the
    // profit, a margin of a third.
    if (item.cost && item.price) {
        pricedRetail += item.quantity * *item.price;
        profit += item.quantity * (*item.price - *item.cost);
    }
}

double StockValuation::marginPct() const { return report_figures::percentOf(profit, pricedRetail); }

std::int64_t StockValuation::averageUnitCost() const
{
    return costedUnits == 0 ? 0 : std::llround(static_cast<double>(cost) / static_cast<double>(costedUnits));
}

} // namespace shop_backend
