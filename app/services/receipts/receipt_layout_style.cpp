#include "services/receipts/receipt_layout_style.h"

#include <cmath>

namespace {

bool isA4(const ReceiptPageFormat& format) {
  // Within a hundredth of a point: sizes pass through millimetres on their way here.
  return std::abs(format.points.width() - 595.28) < 0.01 && std::abs(format.points.height() - 841.89) < 0.01;
}

}  // namespace

ReceiptLayoutStyle ReceiptLayoutStyle::forFormat(const ReceiptPageFormat& format) {
  // Rounded to a thousandth: a width arrives here through points.
  const bool wide = std::round(format.widthMillimetres() * 1000) > 62000;
  if (format.isRoll()) {
    return {.topMillimetres = 4,
            .bottomMillimetres = 4,
            .sideMillimetres = wide ? 3.0 : 2.0,
            .basePoints = wide ? 8.5 : 7.5,
            .titlePoints = wide ? 13.0 : 11.0,
            .logoMillimetres = wide ? 18.0 : 15.0,
            .roll = true};
  }
  const bool a4 = isA4(format);
  return {.topMillimetres = 12,
          .bottomMillimetres = 12,
          .sideMillimetres = 12,
          .basePoints = a4 ? 10.5 : 8.5,
          .titlePoints = a4 ? 14.5 : 13.0,
          .logoMillimetres = a4 ? 22.0 : 18.0,
          .roll = false};
}
