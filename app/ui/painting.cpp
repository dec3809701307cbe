#include "ui/painting.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QWidget>

#include "ui/colors.h"
#include "ui/look.h"

namespace ui {

double scaled(const QWidget* widget, double natural) { return natural * Look::scaleOf(widget); }

int scaledPixels(const QWidget* widget, double natural) {
  return static_cast<int>(std::lround(scaled(widget, natural)));
}

QFont scaledFont(const QWidget* widget, double naturalPixels, int weight) {
  QFont font = widget->font();
  font.setPixelSize(std::max(1, scaledPixels(widget, naturalPixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void paintGlyph(QPainter& painter, const QRectF& box, Icon icon, const QColor& color, double pixels) {
  QFont font(Icons::family());
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  painter.save();
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, glyph(icon));
  painter.restore();
}

void paintSpinner(QPainter& painter, const QRectF& box, int degrees, const QColor& color, double stroke) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  const QRectF arc = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  // Qt counts angles in sixteenths of a degree, anticlockwise.
  painter.drawArc(arc, -degrees * 16, 270 * 16);
  painter.restore();
}

void paintFocusRing(QPainter& painter, const QWidget* widget, const QRectF& edge, double radius) {
  painter.save();
  painter.setPen(QPen(QColor::fromRgba(colors::accent), scaled(widget, 2)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(edge, radius, radius);
  painter.restore();
}

void paintSoftShadow(QPainter& painter, const QRectF& body, double radius, const QColor& color, QPointF offset,
                     double blur) {
  const double reach = blur / 2;
  const int layers = std::max(1, static_cast<int>(std::lround(reach)));
  QColor layer = color;
  layer.setAlphaF(color.alphaF() / layers);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(layer);
  // Stacked layers, each a little larger: the shade falls off from the body's edge.
  for (int i = 1; i <= layers; ++i) {
    const double grow = reach * i / layers;
    painter.drawRoundedRect(body.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
  }
  painter.restore();
}

QPainterPath topRoundedRect(const QRectF& rect, double radius) {
  const double r = std::min({radius, rect.width() / 2, rect.height()});
  QPainterPath path;
  path.moveTo(rect.bottomLeft());
  path.lineTo(rect.left(), rect.top() + r);
  path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
  path.lineTo(rect.right() - r, rect.top());
  path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
  path.lineTo(rect.bottomRight());
  path.closeSubpath();
  return path;
}

}  // namespace ui
