/*
 * Paints an optional rounded tile with a glyph over it. Sizes stay natural in the look and are
 * scaled at each sizeHint and paint, so a change of scale needs no stored state to be updated,
 * only a new layout pass.
 */
#include "ui/icon_tile.h"

#include <cmath>

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/tints.h"

TileLook TileLook::onBand() {
  return {.side = 46,
          .radius = 14,
          .fill = ui::withAlpha(ui::colors::surface, 14),
          .border = ui::withAlpha(ui::colors::surface, 25),
          .glyph = Qt::white,
          .glyphPixels = 24};
}

IconTile::IconTile(ui::Icon icon, const TileLook& look, QWidget* parent) : QWidget(parent), icon_(icon), look_(look) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Clicks go through to the widget beneath, so a tile laid on a clickable card does not block it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize IconTile::sizeHint() const {
  const int side = ui::scaledPixels(this, look_.side);
  return {side, side};
}

void IconTile::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::StyleChange) {
    // sizeHint depends on the current scale, so the layout has to ask for it again.
    updateGeometry();
  }
}

void IconTile::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = ui::scaled(this, look_.side);
  QRectF tile(0, 0, side, side);
  // Centred, since the widget's whole-pixel size can differ from the fractional side.
  tile.moveCenter(QRectF(rect()).center());
  const double radius = ui::scaled(this, look_.radius);
  if (look_.fill) {
    QBrush brush(*look_.fill);
    if (look_.fillEnd) {
      QLinearGradient gradient(tile.topLeft(), look_.horizontal ? tile.topRight() : tile.bottomRight());
      gradient.setColorAt(0, *look_.fill);
      gradient.setColorAt(1, *look_.fillEnd);
      brush = QBrush(gradient);
    }
    // The border belongs to the filled tile: without a fill it is not drawn, even when set.
    painter.setPen(look_.border ? QPen(*look_.border, ui::scaled(this, 1)) : QPen(Qt::NoPen));
    painter.setBrush(brush);
    painter.drawRoundedRect(tile, radius, radius);
  }
  ui::paintGlyph(painter, tile, icon_, look_.glyph, ui::scaled(this, look_.glyphPixels));
}
