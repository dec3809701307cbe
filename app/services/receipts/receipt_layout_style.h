#pragma once

#include "services/receipts/receipt_page_format.h"

// The margins and type of a receipt, chosen by the page it goes on: a roll (unbounded
// height) with narrow edges and small type, larger type on a roll wider than 62 mm; a
// sheet with 12 mm margins and the receipt in a box 90 mm wide, the A4 sheet with the
// largest type. These margins replace the page format's own. Sizes in points.
struct ReceiptLayoutStyle {
  double topMillimetres = 0;
  double bottomMillimetres = 0;
  double sideMillimetres = 0;
  double basePoints = 0;  // the values; labels are half a point smaller
  double titlePoints = 0;
  double logoMillimetres = 0;
  bool roll = false;

  // The sheet's box: its width, the space inside its border.
  static constexpr double kBoxMillimetres = 90;
  static constexpr double kBoxPaddingMillimetres = 5;

  static ReceiptLayoutStyle forFormat(const ReceiptPageFormat& format);
};
