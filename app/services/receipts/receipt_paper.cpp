/*
 * Lists the papers a receipt can be printed on and converts a chosen one from millimetres to a
 * page in points. An infinite height marks a roll, which is what ReceiptPageFormat::isRoll()
 * tests, so a paper's own roll flag has to agree with it.
 */
#include "services/receipts/receipt_paper.h"

#include <limits>

#include "services/receipts/receipt_page_format.h"

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

QMarginsF even(double millimetres) {
  const double points = millimetres * ReceiptPageFormat::kPointsPerMillimetre;
  return {points, points, points, points};
}

}  // namespace

const QList<ReceiptPaper>& ReceiptPaper::all() {
  static const QList<ReceiptPaper> papers{
      {QStringLiteral("57mm Thermal Roll"), QStringLiteral("thermal_57mm"), 57, kInfinite, true},
      {QStringLiteral("80mm Thermal Roll"), QStringLiteral("thermal_80mm"), 73, kInfinite, true},
      {QStringLiteral("A4"), QStringLiteral("A4"), 210, 297, false},
      {QStringLiteral("A5"), QStringLiteral("A5"), 148, 210, false},
  };
  return papers;
}

ReceiptPageFormat ReceiptPaper::pageFormat() const {
  if (isRoll) {
    // Narrow rolls leave less at the sides, so the text keeps its width.
    const double side = (widthMillimetres > 60 ? 3.5 : 2.5) * ReceiptPageFormat::kPointsPerMillimetre;
    // Margins go left, top, right, bottom. The 57 mm roll keeps 52 mm between its sides, the 73 mm
    // one 66 mm.
    return {{widthMillimetres * ReceiptPageFormat::kPointsPerMillimetre, kInfinite},
            {side, 3 * ReceiptPageFormat::kPointsPerMillimetre, side, 4 * ReceiptPageFormat::kPointsPerMillimetre}};
  }
  // A4 leaves a wider edge than the smaller pages.
  const double margin = name == u"A4" ? 15 : 10;
  // A4 comes out at about 595.28 by 841.89 points, the size ReceiptLayoutStyle recognises it by.
  return {{widthMillimetres * ReceiptPageFormat::kPointsPerMillimetre, heightMillimetres * ReceiptPageFormat::kPointsPerMillimetre}, even(margin)};
}
