#pragma once

class CurrencyProvider;
class QWidget;
struct StockInsights;

// The hub's five key figures of the stock's value, from the snapshot's totals.
class StockHubKpis {
 public:
  static QWidget* build(const StockInsights& insights, const CurrencyProvider* currency, QWidget* parent = nullptr);
};
