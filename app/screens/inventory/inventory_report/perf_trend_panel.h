#pragma once

class CurrencyProvider;
class ProductPerformanceModel;
class QWidget;

// The sales trend of the report: a bar per day or month with its profit in front, or
// "no sales" when no bar has a value.
class PerfTrendPanel {
 public:
  static QWidget* build(const ProductPerformanceModel& model, const CurrencyProvider* currency, QWidget* parent);
};
