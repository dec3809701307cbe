#pragma once

#include <cmath>

#include <QMarginsF>
#include <QSizeF>

// The page a receipt is printed on, in points: a roll has an unbounded height. The
// margins are those the print dialog is given; the receipt lays out its own inside.
struct ReceiptPageFormat {
  static constexpr double kPointsPerMillimetre = 72 / 25.4;

  QSizeF points;
  QMarginsF marginPoints;

  bool isRoll() const { return std::isinf(points.height()); }
  double widthMillimetres() const { return points.width() / kPointsPerMillimetre; }
};
