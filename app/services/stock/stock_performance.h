#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/stock/ordered_members.h"
#include "services/stock/perf_row.h"
#include "services/stock/perf_totals.h"
#include "services/stock/perf_trend_point.h"

// The sales performance of the shop's stock items over a period.
struct StockPerformance {
  // Built from the older product report, which has no costs, categories or trend.
  bool basic = false;
  std::vector<PerfRow> rows;
  PerfTotals totals;
  OrderedMembers<PerfTotals> byCategory;
  std::vector<PerfTrendPoint> trend;
  std::optional<PerfRow> bestByValue;
  std::optional<PerfRow> bestByUnits;

  static StockPerformance fromJson(const nlohmann::ordered_json& object);
};
