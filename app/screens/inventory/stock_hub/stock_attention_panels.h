#pragma once

class QWidget;
struct StockHubContext;
struct StockInsights;

// The hub's panels of what needs attention: items low on stock, out of stock, and slow
// movers with the capital they hold. Each shows its first six items under the backend's
// count; a tap on an item opens its category's list.
class StockAttentionPanels {
 public:
  static constexpr int kItemsShown = 6;

  static QWidget* low(const StockInsights& insights, const StockHubContext& context, QWidget* parent = nullptr);
  static QWidget* out(const StockInsights& insights, const StockHubContext& context, QWidget* parent = nullptr);
  static QWidget* slow(const StockInsights& insights, const StockHubContext& context, QWidget* parent = nullptr);
};
