#pragma once

#include <vector>

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "services/stock/stock_item_brief.h"

// A counted list of items. The count is the backend's and may exceed the items it sent.
struct StockItemList {
  qint64 count = 0;
  std::vector<StockItemBrief> items;

  static StockItemList fromJson(const nlohmann::ordered_json& object);
};
