/*
 * Paints the shares as a ring of thick arcs, clockwise from the top, with a per cent on each arc
 * that is wide enough. paintEvent() works out the geometry from the widget's current size each
 * time, so resizing needs no extra step.
 */
#include "screens/dashboard/cash_flow_ring_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>

#include "ui/colors.h"
#include "ui/painting.h"

const std::array<QRgb, 3> CashFlowRingChart::kColors{ui::colors::navy, ui::colors::danger, ui::colors::ringRest};

CashFlowRingChart::CashFlowRingChart(std::array<CashFlowShare, 3> shares, QWidget* parent)
    : QWidget(parent), shares_(shares) {
  setObjectName(QStringLiteral("cashFlowRingChart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize CashFlowRingChart::sizeHint() const { return {ui::scaledPixels(this, 200), ui::scaledPixels(this, 200)}; }

QSize CashFlowRingChart::minimumSizeHint() const { return {ui::scaledPixels(this, 140), ui::scaledPixels(this, 140)}; }

void CashFlowRingChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setLayoutDirection(Qt::LeftToRight);
  const double side = std::min(width(), height()) - ui::scaled(this, 8);
  const double thickness = side * 0.2;
  // The pen is centred on the arc's path, so the rectangle is inset by half the thickness on each
  // side. With a side of 200 the thickness is 40 and the path 160 across, so the stroke runs from
  // radius 60 to 100.
  const QRectF ring(QPointF(width() / 2.0 - side / 2 + thickness / 2, height() / 2.0 - side / 2 + thickness / 2),
                    QSizeF(side - thickness, side - thickness));
  double total = 0;
  for (const CashFlowShare& share : shares_) {
    total += share.value;
  }
  // Clockwise from the top; Qt counts sixteenths of a degree anticlockwise from three o'clock.
  double start = 90;
  painter.setFont(ui::scaledFont(this, 11.5, 800));
  for (std::size_t i = 0; i < shares_.size(); ++i) {
    const double sweep = total > 0 ? 360 * shares_[i].value / total : 0;
    if (sweep <= 0) {
      continue;
    }
    painter.setPen(QPen(QColor::fromRgba(kColors[i]), thickness, Qt::SolidLine, Qt::FlatCap));
    // A negative span goes clockwise: a half share drawn first starts at 1440 and spans -2880.
    painter.drawArc(ring, static_cast<int>(std::lround(start * 16)), -static_cast<int>(std::lround(sweep * 16)));
    const double middle = (start - sweep / 2) * std::numbers::pi / 180;
    // Widget y grows downwards, so the sine is subtracted.
    const QPointF at(ring.center().x() + std::cos(middle) * ring.width() / 2,
                     ring.center().y() - std::sin(middle) * ring.height() / 2);
    painter.setPen(i == 2 ? QColor::fromRgba(ui::colors::ink) : QColor(Qt::white));
    const QString label = QStringLiteral("%1%").arg(shares_[i].percent);
    // 18 degrees is 5 per cent of the circle; a thinner arc is painted without its label.
    if (sweep >= 18) {
      painter.drawText(QRectF(at.x() - thickness, at.y() - thickness / 2, 2 * thickness, thickness), Qt::AlignCenter,
                       label);
    }
    start -= sweep;
  }
}
