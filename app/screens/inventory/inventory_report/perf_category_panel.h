#pragma once

class CurrencyProvider;
class ProductPerformanceModel;
class QWidget;

// The report's sales by category: a line per category with its share of the whole, its
// units and profit. Tapping a line selects its category, or all of them again.
class PerfCategoryPanel {
 public:
  static QWidget* build(ProductPerformanceModel& model, const CurrencyProvider* currency, QWidget* parent);
};
