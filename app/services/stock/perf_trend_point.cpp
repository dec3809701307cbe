/*
 * Reads one bar of the sales trend, where a missing profit stays empty but a missing value counts
 * as 0.
 */
#include "services/stock/perf_trend_point.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

PerfTrendPoint PerfTrendPoint::fromJson(const nlohmann::ordered_json& object) {
  using R = StockReaders;
  // The fallback text matches the default of the field.
  return PerfTrendPoint{.bucket = R::text(R::at(object, "bucket"), QStringLiteral("null")),
                        .value = R::money(R::at(object, "value")),
                        .profit = R::moneyOrNone(R::at(object, "profit")),
                        .units = R::_d(R::at(object, "units"))};
}
