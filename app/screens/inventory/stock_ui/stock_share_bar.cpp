/*
 * Paints a rounded track and the filled share of it. The constructor clamps the fraction once, so
 * painting can multiply by it unchecked, while the size hints and the painting scale the stored
 * sizes for the widget at each call.
 */
#include "screens/inventory/stock_ui/stock_share_bar.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "ui/painting.h"
#include "ui/tints.h"

namespace {

constexpr double kRadius = 6;

}  // namespace

StockShareBar::StockShareBar(double fraction, QRgb color, double height, QWidget* parent)
    : QWidget(parent), filled_(clampedFraction(fraction)), color_(color), height_(height) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double StockShareBar::clampedFraction(double fraction) {
  // NaN is tested first because every comparison with it is false, so clamp would let it through.
  // 1.7 gives 1.0, -0.2 gives 0.0.
  return std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
}

QSize StockShareBar::sizeHint() const { return {100, ui::scaledPixels(this, height_)}; }

QSize StockShareBar::minimumSizeHint() const { return {0, ui::scaledPixels(this, height_)}; }

void StockShareBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(rect());
  // Capped at half the height: a track 6 high gets at most 3, which rounds its ends fully.
  const double radius = std::min(ui::scaled(this, kRadius), track.height() / 2);
  QPainterPath clip;
  clip.addRoundedRect(track, radius, radius);
  // The clip rounds the fill with the track, so a short fill can't stick out at the corners.
  painter.setClipPath(clip);
  painter.fillRect(track, ui::withAlpha(color_, 12));
  const QRectF fill(0, 0, track.width() * filled_, track.height());
  // toAlignedRect rounds outwards to whole pixels, so a third of 100 covers 34; visualRect then
  // mirrors the fill for right-to-left layouts.
  painter.fillRect(QStyle::visualRect(layoutDirection(), rect(), fill.toAlignedRect()), QColor::fromRgba(color_));
}
