/*
 * Turns one JSON object into an item record through the lenient readers, so a missing or mistyped
 * member gives a fallback value instead of a failure.
 */
#include "services/stock/stock_item_brief.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

StockItemBrief StockItemBrief::fromJson(const nlohmann::ordered_json& object) {
  using R = StockReaders;
  // The text fallbacks match the struct's defaults. A price of 12.5 becomes 1250.
  return StockItemBrief{.category = R::text(R::at(object, "category"), QStringLiteral("products")),
                        .name = R::text(R::at(object, "name"), QStringLiteral("-")),
                        .qty = R::_d(R::at(object, "qty")),
                        .minLevel = R::_d(R::at(object, "min_level")),
                        .cost = R::money(R::at(object, "cost")),
                        .price = R::money(R::at(object, "price")),
                        .capital = R::money(R::at(object, "capital")),
                        .lastSold = R::dateTime(R::at(object, "last_sold"))};
}
