#pragma once

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// The stock figures of the whole shop or of one category. Money in minor units.
struct StockValuation {
  qint64 skus = 0;  // distinct stock items
  double units = 0;  // physical units on hand
  qint64 cost = 0;  // stock value at cost
  qint64 retail = 0;  // stock value at selling price
  qint64 profit = 0;  // projected profit of the stock
  double marginPct = 0;
  qint64 avgUnitCost = 0;
  qint64 lowStock = 0;  // number of low-stock items
  qint64 outOfStock = 0;  // number of out-of-stock items

  static StockValuation fromJson(const nlohmann::ordered_json& object);
};
