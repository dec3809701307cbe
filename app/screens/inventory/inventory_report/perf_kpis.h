#pragma once

class CurrencyProvider;
class ProductPerformanceModel;
class QWidget;

// The five key figures of the report: sales value, units sold, cost, gross profit and
// prescription orders, for the selected category where it has its own.
class PerfKpis {
 public:
  static QWidget* build(const ProductPerformanceModel& model, const CurrencyProvider* currency, QWidget* parent);
};
