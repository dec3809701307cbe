#include "services/stock/perf_row.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

PerfRow PerfRow::fromJson(const nlohmann::ordered_json& object) {
  using R = StockReaders;
  return PerfRow{.category = R::text(R::at(object, "category"), QStringLiteral("products")),
                 .name = R::text(R::at(object, "name"), QStringLiteral("-")),
                 .linked = R::flag(R::at(object, "linked")),
                 .units = R::_d(R::at(object, "units")),
                 .value = R::moneyOrNone(R::at(object, "value")),
                 .cost = R::moneyOrNone(R::at(object, "cost")),
                 .profit = R::moneyOrNone(R::at(object, "profit")),
                 .marginPct = R::_dn(R::at(object, "margin_pct")),
                 .inStock = R::_dn(R::at(object, "in_stock")),
                 .lastSold = R::dateTime(R::at(object, "last_sold"))};
}
