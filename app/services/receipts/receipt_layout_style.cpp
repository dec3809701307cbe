#include "services/receipts/receipt_layout_style.h"

#include <cmath>

namespace {

constexpr double kSmallRollPoints = 7;
constexpr double kLargeRollPoints = 8;
constexpr double kA4Points = 10.5;
constexpr double kPageMillimetres = 12;

bool isA4(const ReceiptPageFormat& format) {
  // Within a hundredth of a point: sizes pass through millimetres on their way here.
  return std::abs(format.points.width() - 595.28) < 0.01 && std::abs(format.points.height() - 841.89) < 0.01;
}

}  // namespace

ReceiptLayoutStyle ReceiptLayoutStyle::forFormat(const ReceiptPageFormat& format) {
  if (format.isRoll()) {
    // Rounded to a thousandth: a width arrives here through points.
    const bool wide = std::round(format.widthMillimetres() * 1000) > 62000;
    return {.topMillimetres = 4,
            .bottomMillimetres = 4,
            .sideMillimetres = wide ? 3.0 : 2.0,
            .basePoints = wide ? kLargeRollPoints : kSmallRollPoints,
            .roll = true};
  }
  return {.topMillimetres = kPageMillimetres,
          .bottomMillimetres = kPageMillimetres,
          .sideMillimetres = kPageMillimetres,
          .basePoints = isA4(format) ? kA4Points : kLargeRollPoints,
          .roll = false};
}
