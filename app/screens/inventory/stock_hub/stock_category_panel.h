#pragma once

class QWidget;
struct StockHubContext;
struct StockInsights;

// The hub's stock by category: per category its value at cost with its share of the
// whole, units and kinds, value at selling price and margin, and its alerts. A tap on a
// category opens its inventory list.
class StockCategoryPanel {
 public:
  static QWidget* build(const StockInsights& insights, const StockHubContext& context, QWidget* parent = nullptr);
};
