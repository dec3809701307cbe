/*
 * Reserves contents margins wide enough for the shadow, then paints shadow, fill and border around
 * what is left. body() is that remaining rectangle, so layout and painting agree on where the card
 * lies.
 */
#include "ui/decorated_frame.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QPainter>

#include "ui/painting.h"

DecoratedFrame::DecoratedFrame(const CardLook& look, QWidget* parent) : QFrame(parent), look_(look) {
  keepShadowRoom();
}

void DecoratedFrame::keepShadowRoom() {
  const double reach = ui::scaled(this, look_.shadowBlur / 2);
  const double dx = ui::scaled(this, look_.shadowOffset.x());
  const double dy = ui::scaled(this, look_.shadowOffset.y());
  const auto side = [](double value) { return static_cast<int>(std::ceil(std::max(0.0, value))); };
  // A blur of 24 with an offset of (0, 8) gives 12 left, 4 top, 12 right and 20 bottom. An offset
  // beyond the reach leaves no margin on that side, and fractions round up so the shadow is not
  // cut.
  setContentsMargins(side(reach - dx), side(reach - dy), side(reach + dx), side(reach + dy));
}

QRectF DecoratedFrame::body() const { return QRectF(contentsRect()); }

void DecoratedFrame::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::StyleChange) {
    // The scaled sizes may differ under the new style, so the margins are worked out again.
    keepShadowRoom();
  }
}

void DecoratedFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = ui::scaled(this, look_.radius);
  const double border = ui::scaled(this, look_.borderWidth);
  const QRectF card = body().adjusted(border / 2, border / 2, -border / 2, -border / 2);
  // Painted first, so that the fill covers the part of the shadow beneath the card.
  if (look_.shadowBlur > 0) {
    ui::paintSoftShadow(painter, card, radius, look_.shadow,
                        QPointF(ui::scaled(this, look_.shadowOffset.x()), ui::scaled(this, look_.shadowOffset.y())),
                        ui::scaled(this, look_.shadowBlur));
  }
  painter.setBrush(look_.fill);
  painter.setPen(border > 0 ? QPen(look_.border, border) : QPen(Qt::NoPen));
  painter.drawRoundedRect(card, radius, radius);
}
