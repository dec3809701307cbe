#pragma once

#include <optional>

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// The sums over a set of sold rows. Money in minor units.
struct PerfTotals {
  double units = 0;
  qint64 value = 0;
  qint64 cost = 0;
  qint64 costedValue = 0;  // the value of the rows that have a cost
  std::optional<qint64> profit;
  std::optional<double> marginPct;
  std::optional<double> costCoveragePct;
  qint64 items = 0;  // rows
  qint64 posBills = 0;  // till bills of the period
  qint64 rxOrders = 0;  // prescription orders of the period
  qint64 rxOrderValue = 0;

  static PerfTotals fromJson(const nlohmann::ordered_json& object);
};
