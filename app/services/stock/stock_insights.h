#pragma once

#include <optional>

#include <QDateTime>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "services/stock/ordered_members.h"
#include "services/stock/stock_item_list.h"
#include "services/stock/stock_performance.h"
#include "services/stock/stock_valuation.h"

// The stock snapshot of the whole shop. Money in minor units.
struct StockInsights {
  // Built from the financial audit of an older backend: no item lists, slow movers, data
  // health nor last 30 days.
  bool basic = false;
  std::optional<QDateTime> generatedAt;
  StockValuation totals;
  OrderedMembers<StockValuation> categories;  // by category key
  StockItemList lowStock;
  StockItemList outOfStock;
  bool slowMoversAvailable = false;
  qint64 slowMoverDays = 90;
  qint64 slowMoverCapital = 0;
  StockItemList slowMovers;
  OrderedMembers<StockItemList> dataHealth;  // by check key
  std::optional<StockPerformance> last30Days;

  static StockInsights fromJson(const nlohmann::ordered_json& object);
};
