/*
 * Derives tints by scaling a colour's opacity or by moving each channel, alpha included, in a
 * straight line toward a target colour.
 */
#include "ui/tints.h"

#include <cmath>

#include "ui/colors.h"

namespace ui {

namespace {

// Rounds to the nearest whole value: from 100 to 255 at 30 percent is 146.5, which gives 147.
int between(int from, int to, double percent) {
  return static_cast<int>(std::lround(from + (to - from) * percent / 100.0));
}

}  // namespace

QColor withAlpha(QRgb color, double percent) {
  QColor tinted = QColor::fromRgba(color);
  // Scales the alpha the colour already has: 200 at 50 percent gives 100.
  tinted.setAlpha(static_cast<int>(std::lround(qAlpha(color) * percent / 100.0)));
  return tinted;
}

QColor mixed(QRgb color, QRgb target, double percent) {
  return QColor(between(qRed(color), qRed(target), percent), between(qGreen(color), qGreen(target), percent),
                between(qBlue(color), qBlue(target), percent), between(qAlpha(color), qAlpha(target), percent));
}

QColor towardWhite(QRgb color, double percent) { return mixed(color, colors::surface, percent); }

QColor towardBlack(QRgb color, double percent) { return mixed(color, colors::shade, percent); }

}  // namespace ui
