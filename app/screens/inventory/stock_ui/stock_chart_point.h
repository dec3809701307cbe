#pragma once

#include <optional>

#include <QString>

// One bar of the stock chart: its label under the bar, the text shown on hover, the
// amount, and the profit drawn in front of it when there is one.
struct StockChartPoint {
  QString label{};
  QString tooltip{};
  double value = 0;
  std::optional<double> profit{};
};
