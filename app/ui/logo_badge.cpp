/*
 * Paints a ringed white disc as large as the widget allows and lays the picture over it, clipped
 * to a smaller circle.
 */
#include "ui/logo_badge.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "ui/colors.h"

LogoBadge::LogoBadge(const QString& image, QWidget* parent) : QWidget(parent), image_(image) {
  setProperty("kind", QStringLiteral("logo"));
}

void LogoBadge::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const qreal side = std::min(width(), height());
  const qreal ring = std::max<qreal>(1.5, side / 44);
  // The ring is stroked half outside its path: a side of 88 has a ring of 2, so a path of 86 ends
  // exactly at 88.
  QRectF disc(0, 0, side - ring, side - ring);
  disc.moveCenter(QRectF(rect()).center());
  painter.setPen(QPen(QColor::fromRgba(ui::colors::brand), ring));
  painter.setBrush(Qt::white);
  painter.drawEllipse(disc);
  // A picture that failed to load leaves the plain disc.
  if (image_.isNull()) {
    return;
  }
  const qreal inset = side * 0.06;
  const QRectF inner = disc.adjusted(inset, inset, -inset, -inset);
  QPainterPath circle;
  circle.addEllipse(inner);
  painter.setClipPath(circle);
  painter.drawPixmap(inner, image_, QRectF(image_.rect()));
}
