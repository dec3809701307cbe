#pragma once

#include <optional>

// Where the stock chart puts its bars and labels, in natural sizes: each point has an
// equal slot, the bar is a share of it within fixed bounds, and only every k-th slot is
// labelled when slots are too narrow for their labels.
class StockChartLayout {
 public:
  StockChartLayout(int pointCount, double width);

  double slotWidth() const { return slot_; }
  double barWidth() const { return bar_; }
  double profitWidth() const { return bar_ * 0.45; }
  int labelStride() const { return stride_; }
  bool isLabelled(int slot) const { return slot % stride_ == 0; }

  // A value's bar within a plot `plotHeight` high: 0 for nothing, at least 2 for any
  // positive value, however small beside the largest.
  static double barHeight(double value, double maximum, double plotHeight);
  // The profit's bar, never taller than its value's bar; nothing without a positive profit.
  static std::optional<double> profitHeight(std::optional<double> profit, double value, double maximum,
                                            double plotHeight);

 private:
  double slot_;
  double bar_;
  int stride_;
};
