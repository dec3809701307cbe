/*
 * Reads a counted list, taking the count from its own member: a count of 40 sent with five items
 * stays 40.
 */
#include "services/stock/stock_item_list.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

StockItemList StockItemList::fromJson(const nlohmann::ordered_json& object) {
  StockItemList list{.count = StockReaders::_i(StockReaders::at(object, "count")), .items = {}};
  for (const nlohmann::ordered_json& item : StockReaders::_l(StockReaders::at(object, "items"))) {
    list.items.push_back(StockItemBrief::fromJson(item));
  }
  return list;
}
