#pragma once

class QWidget;
struct StockHubContext;
struct StockInsights;

// The hub's sales of the last 30 days: value, units, bills, prescription orders, gross
// profit with its cost coverage, and the best items by value and by units. "View all"
// opens the performance report.
class StockLast30Panel {
 public:
  static QWidget* build(const StockInsights& insights, const StockHubContext& context, QWidget* parent = nullptr);
};
