/*
 * Paints a band from its BandLook: a plain colour or gradient, clipped to rounded top corners,
 * with an optional rule at the bottom.
 */
#include "ui/band_frame.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/painting.h"

BandFrame::BandFrame(const BandLook& look, QWidget* parent) : QFrame(parent), look_(look) {}

void BandFrame::setTopRadius(double radius) {
  look_.topRadius = radius;
  update();
}

void BandFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF band(rect());
  QBrush brush(look_.stops.empty() ? QColor(Qt::transparent) : look_.stops.front());
  // Two stops are the least for a gradient, which also keeps the divisor below from being zero.
  // Three stops land at 0, 0.5 and 1.
  if (look_.stops.size() > 1) {
    QLinearGradient gradient(band.topLeft(), look_.diagonal ? band.bottomRight() : band.topRight());
    const auto last = static_cast<double>(look_.stops.size() - 1);
    for (std::size_t i = 0; i < look_.stops.size(); ++i) {
      gradient.setColorAt(static_cast<double>(i) / last, look_.stops[i]);
    }
    brush = QBrush(gradient);
  }
  // Set before both fills, so neither paints outside the rounded corners.
  painter.setClipPath(ui::topRoundedRect(band, ui::scaled(this, look_.topRadius)));
  painter.fillRect(band, brush);
  if (look_.bottomRule) {
    const double width = ui::scaled(this, 1);
    painter.fillRect(QRectF(band.left(), band.bottom() - width, band.width(), width), *look_.bottomRule);
  }
}
