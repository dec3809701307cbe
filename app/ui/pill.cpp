/*
 * Draws a small rounded label whose tints all come from one colour. The measuring and painting are
 * static functions that take the widget only for its font and zoom, so a pill in a table cell
 * matches a real one; the widget's own size hint and paint event call the same two. The look given
 * to both must agree, or the text will not fit its body.
 */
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
  // The size hint is the only size a layout may give, so whatever changes the hint must call
  // updateGeometry.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text);
}

void Pill::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

// With the default look at zoom 1, a text 40 wide with an icon needs 40 + 2 * 10 + 13 + 4 = 77.
QSizeF Pill::naturalSize(const QWidget* scale, const QString& text, const PillLook& look, bool withIcon) {
  const QFontMetricsF metrics(ui::scaledFont(scale, look.textPixels, look.weight));
  double width = metrics.horizontalAdvance(text) + 2 * ui::scaled(scale, look.paddingX);
  if (withIcon) {
    width += ui::scaled(scale, look.iconPixels + look.gap);
  }
  const double height =
      std::max(metrics.height(), ui::scaled(scale, look.iconPixels)) + 2 * ui::scaled(scale, look.paddingY);
  return {width, height};
}

QSize Pill::sizeHint() const {
  const QSizeF natural = naturalSize(this, text_, look_, icon_.has_value());
  return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

void Pill::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A style change can alter the font or the zoom, and with them the hint.
  if (event->type() == QEvent::StyleChange) {
    updateGeometry();
  }
}

void Pill::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Half a pixel is taken off each side so that the one-pixel border falls inside the widget.
  paint(painter, this, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), text_, color_, look_, icon_, layoutDirection());
}

void Pill::paint(QPainter& painter, const QWidget* scale, const QRectF& body, const QString& text, QRgb color,
                 const PillLook& look, std::optional<ui::Icon> icon, Qt::LayoutDirection direction) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = body.height() / 2;
  painter.setBrush(ui::withAlpha(color, look.fillPercent));
  painter.setPen(look.borderPercent > 0 ? QPen(ui::withAlpha(color, look.borderPercent), 1) : QPen(Qt::NoPen));
  painter.drawRoundedRect(body, radius, radius);

  const QColor ink = ui::towardBlack(color, look.textDarkerPercent);
  const double padding = ui::scaled(scale, look.paddingX);
  const QRectF content = body.adjusted(padding, 0, -padding, 0);
  QRectF label = content;
  if (icon) {
    const double side = ui::scaled(scale, look.iconPixels);
    const double step = side + ui::scaled(scale, look.gap);
    const bool rightToLeft = direction == Qt::RightToLeft;
    // The icon takes the reading start, and the label gives up the icon's width plus the gap on
    // that same side.
    const QRectF iconBox(rightToLeft ? content.right() - side : content.left(), content.top(), side, content.height());
    ui::paintGlyph(painter, iconBox, *icon, color, side);
    label.adjust(rightToLeft ? 0 : step, 0, rightToLeft ? -step : 0, 0);
  }
  painter.setFont(ui::scaledFont(scale, look.textPixels, look.weight));
  painter.setPen(ink);
  painter.drawText(label, Qt::AlignCenter, text);
  painter.restore();
}
