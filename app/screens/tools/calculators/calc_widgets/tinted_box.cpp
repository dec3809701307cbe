/*
 * Paints one rounded panel from the look it was given, with light and filled as ready-made looks
 * for a colour.
 */
#include "tinted_box.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/painting.h"
#include "ui/tints.h"

TintedBox::TintedBox(const TintLook& look, QWidget* parent) : QWidget(parent), look_(look) {}

TintLook TintedBox::light(QRgb color) {
  return {.fill = ui::withAlpha(color, 7), .border = ui::withAlpha(color, 28)};
}

TintLook TintedBox::filled(QRgb color) {
  return {.fill = QColor::fromRgba(color), .fillEnd = ui::towardBlack(color, 22)};
}

void TintedBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen one unit wide straddles its path, so the half-unit inset keeps the border's outer half
  // from being cut off at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (look_.fillEnd) {
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, look_.fill);
    gradient.setColorAt(1, *look_.fillEnd);
    painter.setBrush(gradient);
  } else {
    painter.setBrush(look_.fill);
  }
  painter.setPen(look_.border ? QPen(*look_.border, 1) : Qt::NoPen);
  const double radius = ui::scaled(this, look_.radius);
  painter.drawRoundedRect(box, radius, radius);
}
