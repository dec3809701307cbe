#pragma once

#include <functional>

class QWidget;
struct StockHealthCheck;
struct StockInsights;

// The hub's data-health panel: a tile per check, green when the check finds nothing,
// else in the check's colour with its count; a tap on such a tile runs `onOpen`.
class StockHealthPanel {
 public:
  using Open = std::function<void(const StockHealthCheck& check)>;

  static QWidget* build(const StockInsights& insights, Open onOpen, QWidget* parent = nullptr);
};
