/*
 * Paints a faint accent disc on a transparent pixmap, then lets the caller draw the glyph on it.
 */
#include "features/widgets/tinted_circle_icon.h"

#include <QPainter>

QPixmap TintedCircleIcon::render(const QColor& accent, int size, qreal devicePixelRatio,
                                 const std::function<void(QPainter&)>& drawGlyph) {
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  // At size 64 and ratio 2 the pixmap has 128 pixels a side, yet painting still uses 64.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = accent;
  tint.setAlpha(28);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawEllipse(QRectF(0, 0, size, size));
  drawGlyph(painter);
  return pixmap;
}
