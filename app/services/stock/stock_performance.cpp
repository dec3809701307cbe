/*
 * Builds the performance record from decoded JSON. StockPerformanceReader also uses it for the
 * summary of a streamed answer, then puts its own rows in.
 */
#include "services/stock/stock_performance.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

namespace {

// Anything but an object gives no row, so an absent best item is not shown as a blank one.
std::optional<PerfRow> rowIfObject(const nlohmann::ordered_json& value) {
  return value.is_object() ? std::optional<PerfRow>(PerfRow::fromJson(value)) : std::nullopt;
}

}  // namespace

StockPerformance StockPerformance::fromJson(const nlohmann::ordered_json& object) {
  using R = StockReaders;
  StockPerformance performance;
  for (const nlohmann::ordered_json& row : R::_l(R::at(object, "rows"))) {
    performance.rows.push_back(PerfRow::fromJson(row));
  }
  performance.totals = PerfTotals::fromJson(R::_m(R::at(object, "totals")));
  // Held in a named variable because items() only refers to the object; a temporary could be gone
  // while the loop runs.
  const nlohmann::ordered_json byCategory = R::_m(R::at(object, "by_category"));
  for (const auto& [key, totals] : byCategory.items()) {
    performance.byCategory.append(QString::fromStdString(key), PerfTotals::fromJson(R::_m(totals)));
  }
  for (const nlohmann::ordered_json& point : R::_l(R::at(object, "trend"))) {
    performance.trend.push_back(PerfTrendPoint::fromJson(point));
  }
  performance.bestByValue = rowIfObject(R::at(object, "best_by_value"));
  performance.bestByUnits = rowIfObject(R::at(object, "best_by_units"));
  return performance;
}
