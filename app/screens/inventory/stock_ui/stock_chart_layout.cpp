/*
 * Pure arithmetic for slots, bar heights and label spacing, with no painting or zoom of its own.
 * For example, 30 points over 600 give slots of 20, bars of 12.4 and a label on every second slot,
 * as 34 / 20 rounds up to 2.
 */
#include "screens/inventory/stock_ui/stock_chart_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBarShare = 0.62;
constexpr double kMinBar = 4;
constexpr double kMaxBar = 46;
constexpr double kLabelRoom = 34;
constexpr double kHeadroom = 4;
constexpr double kMinVisible = 2;

// The bar of `amount` before the least visible height is applied.
double scaledBar(double amount, double maximum, double plotHeight) {
  return maximum > 0 ? amount / maximum * std::max(0.0, plotHeight - kHeadroom) : 0.0;
}

}  // namespace

// bar_ and stride_ are computed from slot_, so slot_ must stay declared first. The floors on the
// count and the slot prevent division by zero.
StockChartLayout::StockChartLayout(int pointCount, double width)
    : slot_(width / std::max(1, pointCount)),
      bar_(std::clamp(slot_ * kBarShare, kMinBar, kMaxBar)),
      stride_(slot_ >= kLabelRoom ? 1 : static_cast<int>(std::ceil(kLabelRoom / std::max(slot_, 0.001)))) {}

double StockChartLayout::barHeight(double value, double maximum, double plotHeight) {
  if (maximum <= 0) {
    return 0;
  }
  const double height = scaledBar(value, maximum, plotHeight);
  return value > 0 ? std::max(height, kMinVisible) : height;
}

std::optional<double> StockChartLayout::profitHeight(std::optional<double> profit, double value, double maximum,
                                                     double plotHeight) {
  if (!profit || *profit <= 0 || maximum <= 0) {
    return std::nullopt;
  }
  // The cap uses the value's bar before the minimum of 2 is applied, so a tiny profit can be
  // thinner than 2.
  return std::min(scaledBar(*profit, maximum, plotHeight), scaledBar(value, maximum, plotHeight));
}
