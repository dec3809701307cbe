/*
 * Paints a dial from the widget's current size and an optional angle, back to front: disc and
 * rings, ticks, diameters, arrow, hub. setAngle() stores the angle and schedules a repaint, and
 * paintEvent() derives all coordinates afresh, so a resize needs no extra state.
 */
#include "compass_dial.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "calc_widgets/calc_colors.h"

namespace {

// The sine is subtracted because widget y grows downward. With radius 10, 90° gives the point 10
// above the centre and 0° the point 10 to its right.
QPointF polar(QPointF centre, double radius, double degrees) {
  const double phi = degrees * std::numbers::pi / 180;
  return {centre.x() + radius * std::cos(phi), centre.y() - radius * std::sin(phi)};
}

}  // namespace

CompassDial::CompassDial(QWidget* parent) : QWidget(parent) {
  // Set explicitly so that the dial does not inherit a right-to-left direction from its parent.
  setLayoutDirection(Qt::LeftToRight);
}

void CompassDial::setAngle(std::optional<double> angle) {
  // Two empty optionals compare equal, so clearing an already empty dial schedules no repaint
  // either.
  if (angle == angle_) {
    return;
  }
  angle_ = angle;
  update();
}

void CompassDial::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  const QPointF c = QRectF(rect()).center();
  // The margin of 4 keeps the outline inside the widget: at 100 by 80 the radius is 36.
  const double r = side / 2 - 4;
  const QColor rule = QColor::fromRgba(calc_colors::dialRule);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(calc_colors::track));
  painter.drawEllipse(c, r, r);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(rule, 1.5));
  painter.drawEllipse(c, r, r);
  painter.setPen(QPen(rule, 0));
  painter.drawEllipse(c, r / 2, r / 2);

  painter.setPen(QPen(QColor::fromRgba(calc_colors::dialTick), 1.2));
  for (int degrees = 0; degrees < 360; degrees += 30) {
    // Ticks at 0, 90, 180 and 270 are 12 long, the ones between them 7.
    const double inner = degrees % 90 == 0 ? r - 12 : r - 7;
    painter.drawLine(polar(c, inner, degrees), polar(c, r, degrees));
  }
  painter.setPen(QPen(rule, 0));
  painter.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  painter.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));

  if (angle_) {
    const double theta = *angle_ * std::numbers::pi / 180;
    const QPointF u(std::cos(theta), -std::sin(theta));
    // u points along the angle and p is perpendicular to it, both of length 1, so the head below
    // can be laid out in the arrow's own directions.
    const QPointF p(std::sin(theta), std::cos(theta));
    const QPointF tip = c + (r - 10) * u;
    const QColor teal = QColor::fromRgba(calc_colors::teal);
    painter.setPen(QPen(teal, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c, tip);
    QPainterPath head;
    // The point lies at r − 10 + 8, so the arrow ends 2 short of the rim.
    head.moveTo(tip + 8 * u);
    head.lineTo(tip + 8 * p - 6 * u);
    head.lineTo(tip - 8 * p - 6 * u);
    head.closeSubpath();
    painter.fillPath(head, teal);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(calc_colors::ink));
  // Drawn last so that the hub covers the start of the arrow.
  painter.drawEllipse(c, 5, 5);
}
