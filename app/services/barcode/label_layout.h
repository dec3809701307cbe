#pragma once

#include "services/barcode/label_size.h"

// The measures of one label, in millimetres and type points. Only for sizes that
// LabelFields accepts: a label narrower than 14 mm has no room for its barcode.
struct LabelLayout {
  static constexpr double kSideMargin = 2.5;
  static constexpr double kNamePriceGap = 1.5;
  static constexpr double kRowGap = 0.8;

  LabelSize size;
  bool printName = false;
  bool printPrice = false;
  double nameFontPoints = 0;
  double priceFontPoints = 0;
  double codeFontPoints = 0;
  double barcodeWidth = 0;
  double barcodeHeight = 0;

  static LabelLayout of(LabelSize size, bool printName, bool printPrice);

  // The row of name and price above the barcode, shown when either is printed.
  bool hasTextRow() const { return printName || printPrice; }
};
