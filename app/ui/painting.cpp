#include "ui/painting.h"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>
#include <qdrawutil.h>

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

namespace {

// Straight edge that a shadow tile keeps between its corners, for stretching.
constexpr int kTileStraight = 2;

// Stacked layers, each a little larger: the shade falls off from the body's edge.
void paintShadowLayers(QPainter& painter, const QRectF& body, double radius, const QColor& color, double reach) {
  const int layers = std::max(1, static_cast<int>(std::lround(reach)));
  QColor layer = color;
  layer.setAlphaF(color.alphaF() / layers);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(layer);
  for (int i = 1; i <= layers; ++i) {
    const double grow = reach * i / layers;
    painter.drawRoundedRect(body.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
  }
}

// The shadow of the smallest body with straight edges, drawn once per look and pixel ratio:
// any larger body's shadow has its corners and, stretched, its edges and middle. `room` is
// the shade's reach outside the body, `slice` the width of a corner.
QPixmap shadowTile(double radius, const QColor& color, double reach, double pixelRatio, int room, int slice) {
  const QString key = QStringLiteral("ui-soft-shadow:%1:%2:%3:%4")
                          .arg(radius)
                          .arg(color.rgba(), 0, 16)
                          .arg(reach)
                          .arg(pixelRatio);
  QPixmap tile;
  if (QPixmapCache::find(key, &tile)) {
    return tile;
  }
  const int side = 2 * slice + kTileStraight;
  tile = QPixmap(QSize(side, side) * pixelRatio);
  tile.setDevicePixelRatio(pixelRatio);
  tile.fill(Qt::transparent);
  {
    QPainter painter(&tile);
    paintShadowLayers(painter, QRectF(room, room, side - 2 * room, side - 2 * room), radius, color, reach);
  }
  QPixmapCache::insert(key, tile);
  return tile;
}

}  // namespace

void paintSoftShadow(QPainter& painter, const QRectF& body, double radius, const QColor& color, QPointF offset,
                     double blur) {
  const double reach = blur / 2;
  const QRectF shaded = body.translated(offset);
  const int room = static_cast<int>(std::ceil(reach));
  const int slice = room + static_cast<int>(std::ceil(radius));
  const QSize size(static_cast<int>(std::lround(shaded.width())), static_cast<int>(std::lround(shaded.height())));
  const int smallest = 2 * (slice - room) + kTileStraight;
  painter.save();
  // A card's shadow fills its whole area once per layer; drawn from a tile, a page full of
  // cards paints at once. A body too small to stretch a tile, or a turned or scaled painter,
  // is shaded layer by layer.
  if (size.width() < smallest || size.height() < smallest || painter.transform().type() > QTransform::TxTranslate) {
    paintShadowLayers(painter, shaded, radius, color, reach);
  } else {
    const QPixmap tile = shadowTile(radius, color, reach, painter.device()->devicePixelRatioF(), room, slice);
    const QRect target(QPoint(static_cast<int>(std::lround(shaded.x())) - room,
                              static_cast<int>(std::lround(shaded.y())) - room),
                       size + QSize(2 * room, 2 * room));
    // The tile's side is cut in the device's pixels, the target's in the painter's.
    const QMargins corners(slice, slice, slice, slice);
    const int tileCorner = static_cast<int>(std::lround(slice * tile.devicePixelRatio()));
    qDrawBorderPixmap(&painter, target, corners, tile, tile.rect(),
                      QMargins(tileCorner, tileCorner, tileCorner, tileCorner));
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
