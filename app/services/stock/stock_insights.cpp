/*
 * Assembles the stock snapshot from the nested sections of one reply: valuation, alerts, slow
 * movers, data health and the last 30 days. Each section is taken out first and its parts are then
 * handed to the readers of their own types. The `basic` flag is not touched here and stays false.
 */
#include "services/stock/stock_insights.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

StockInsights StockInsights::fromJson(const nlohmann::ordered_json& object) {
  using R = StockReaders;
  StockInsights insights;
  insights.generatedAt = R::dateTime(R::at(object, "generated_at"));
  const nlohmann::ordered_json valuation = R::_m(R::at(object, "valuation"));
  insights.totals = StockValuation::fromJson(R::_m(R::at(valuation, "totals")));
  // Held in a local because items() refers to the object it walks, which must live as long as the
  // loop.
  const nlohmann::ordered_json categories = R::_m(R::at(valuation, "categories"));
  for (const auto& [key, value] : categories.items()) {
    insights.categories.append(QString::fromStdString(key), StockValuation::fromJson(value));
  }
  const nlohmann::ordered_json alerts = R::_m(R::at(object, "alerts"));
  insights.lowStock = StockItemList::fromJson(R::_m(R::at(alerts, "low_stock")));
  insights.outOfStock = StockItemList::fromJson(R::_m(R::at(alerts, "out_of_stock")));
  const nlohmann::ordered_json slow = R::_m(R::at(object, "slow_movers"));
  insights.slowMoversAvailable = R::flag(R::at(slow, "available"));
  const qint64 days = R::_i(R::at(slow, "days"));
  // A period of 0 days is replaced by the default of the field: 0 gives 90, while 30 stays 30.
  insights.slowMoverDays = days == 0 ? 90 : days;
  insights.slowMoverCapital = R::money(R::at(slow, "capital"));
  // The list is read from the same object that carries the flag, the days and the capital.
  insights.slowMovers = StockItemList::fromJson(slow);
  const nlohmann::ordered_json health = R::_m(R::at(object, "data_health"));
  for (const auto& [key, value] : health.items()) {
    insights.dataHealth.append(QString::fromStdString(key), StockItemList::fromJson(value));
  }
  const nlohmann::ordered_json& last30 = R::at(object, "last_30_days");
  // An empty object counts as no report, so last30Days stays unset instead of holding a
  // performance made of defaults.
  if (last30.is_object() && !last30.empty()) {
    insights.last30Days = StockPerformance::fromJson(last30);
  }
  return insights;
}
