#include "ui/pill.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "ui/painting.h"
#include "ui/tints.h"

Pill::Pill(const QString& text, QRgb color, const PillLook& look, std::optional<ui::Icon> icon, QWidget* parent)
    : QWidget(parent), text_(text), color_(color), look_(look), icon_(icon) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text);
}

QSize Pill::sizeHint() const {
  const QFontMetricsF metrics(ui::scaledFont(this, look_.textPixels, look_.weight));
  double width = metrics.horizontalAdvance(text_) + 2 * ui::scaled(this, look_.paddingX);
  if (icon_) {
    width += ui::scaled(this, look_.iconPixels + look_.gap);
  }
  const double height =
      std::max(metrics.height(), ui::scaled(this, look_.iconPixels)) + 2 * ui::scaled(this, look_.paddingY);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void Pill::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::StyleChange) {
    updateGeometry();
  }
}

void Pill::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = body.height() / 2;
  painter.setBrush(ui::withAlpha(color_, look_.fillPercent));
  painter.setPen(look_.borderPercent > 0 ? QPen(ui::withAlpha(color_, look_.borderPercent), 1) : QPen(Qt::NoPen));
  painter.drawRoundedRect(body, radius, radius);

  const QColor ink = ui::towardBlack(color_, look_.textDarkerPercent);
  const QRectF content = body.adjusted(ui::scaled(this, look_.paddingX), 0, -ui::scaled(this, look_.paddingX), 0);
  QRectF label = content;
  if (icon_) {
    const double side = ui::scaled(this, look_.iconPixels);
    const double step = side + ui::scaled(this, look_.gap);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QRectF iconBox(rightToLeft ? content.right() - side : content.left(), content.top(), side, content.height());
    ui::paintGlyph(painter, iconBox, *icon_, color_, side);
    label.adjust(rightToLeft ? 0 : step, 0, rightToLeft ? -step : 0, 0);
  }
  painter.setFont(ui::scaledFont(this, look_.textPixels, look_.weight));
  painter.setPen(ink);
  painter.drawText(label, Qt::AlignCenter, text_);
}
