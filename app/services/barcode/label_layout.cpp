/*
 * Derives a label's type sizes and barcode measures from its size and from whether a text row is
 * shown.
 */
#include "services/barcode/label_layout.h"

#include <algorithm>

LabelLayout LabelLayout::of(LabelSize size, bool printName, bool printPrice) {
  // Labels up to 15 mm high get the small type.
  const bool tall = size.height > 15;
  const double reserve = printName || printPrice ? 4 : 0;
  // 38 by 25 mm with a name gives a barcode 32 mm wide and 25 - 4 - 3.5 = 17.5 mm high. std::clamp
  // needs a low bound no greater than the high one, which for the width means at least 14 mm.
  return {
      .size = size,
      .printName = printName,
      .printPrice = printPrice,
      .nameFontPoints = tall ? 7 : 5.5,
      .priceFontPoints = tall ? 7.5 : 6,
      .codeFontPoints = tall ? 5.5 : 4.5,
      .barcodeWidth = std::clamp(size.width - 6, 10.0, size.width - 4),
      .barcodeHeight = std::clamp(size.height - reserve - 3.5, 4.0, 25.0),
  };
}
