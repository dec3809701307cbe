/*
 * Paints its whole rectangle as one rounded block and asks for a fixed square; side and corner
 * radius pass through scaledPixels at each call, so only the natural side is stored.
 */
#include "ui/swatch.h"

#include <QPainter>

#include "ui/painting.h"

Swatch::Swatch(QRgb color, double side, QWidget* parent) : QWidget(parent), color_(color), side_(side) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Swatch::sizeHint() const {
  const int side = ui::scaledPixels(this, side_);
  return {side, side};
}

void Swatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(color_));
  const double radius = ui::scaledPixels(this, 2);
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
