/*
 * Fills a sold-item row one member at a time. fromJson() walks a whole object and hands each
 * member to read(), which a streaming reader can also call directly, so both ways share one
 * mapping from key to field.
 */
#include "services/stock/perf_row.h"

#include <nlohmann/json.hpp>

#include "services/stock/date_time_memo.h"
#include "services/stock/stock_readers.h"

PerfRow PerfRow::fromJson(const nlohmann::ordered_json& object) {
  PerfRow row;
  // Anything but an object gives a row of defaults.
  if (object.is_object()) {
    for (const auto& [key, value] : object.items()) {
      row.read(key, value);
    }
  }
  return row;
}

void PerfRow::read(std::string_view key, const nlohmann::ordered_json& member, DateTimeMemo* dates) {
  using R = StockReaders;
  if (key == "category") {
    category = R::text(member, QStringLiteral("products"));
  } else if (key == "name") {
    name = R::text(member, QStringLiteral("-"));
  } else if (key == "linked") {
    linked = R::flag(member);
  } else if (key == "units") {
    units = R::_d(member);
  } else if (key == "value") {
    // Money that may be missing stays empty instead of 0, so that an unknown cost is not taken for
    // a free item.
    value = R::moneyOrNone(member);
  } else if (key == "cost") {
    cost = R::moneyOrNone(member);
  } else if (key == "profit") {
    profit = R::moneyOrNone(member);
  } else if (key == "margin_pct") {
    marginPct = R::_dn(member);
  } else if (key == "in_stock") {
    inStock = R::_dn(member);
  } else if (key == "last_sold") {
    // The memo saves parsing a time that several rows share; without one, each row parses its own.
    lastSold = dates ? dates->dateTime(member) : R::dateTime(member);
  }
}
