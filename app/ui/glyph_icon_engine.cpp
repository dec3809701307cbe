/*
 * Renders a font character afresh for each size asked for, instead of scaling a stored image. Both
 * pixmap calls end in paint(), which restores the painter's state because the painter may belong
 * to the caller.
 */
#include "ui/glyph_icon_engine.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "ui/colors.h"
#include "ui/icons.h"

GlyphIconEngine::GlyphIconEngine(QString glyph, QColor color) : glyph_(std::move(glyph)), color_(std::move(color)) {}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) {
  QFont font(ui::Icons::family());
  // A box 24 high gives a 21-pixel font; the floor of 1 avoids a pixel size of 0, which Qt
  // rejects.
  font.setPixelSize(std::max(1, rect.height() * 7 / 8));
  painter->save();
  painter->setRenderHint(QPainter::TextAntialiasing);
  painter->setFont(font);
  painter->setPen(mode == QIcon::Disabled ? QColor::fromRgba(ui::colors::faint) : color_);
  painter->drawText(rect, Qt::AlignCenter, glyph_);
  painter->restore();
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return scaledPixmap(size, mode, state, 1.0);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
  // A 16-pixel icon at scale 2 gets 32 device pixels, while paint() still works in 16 logical
  // ones.
  QPixmap pixmap(size * scale);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  paint(&painter, QRect(QPoint(0, 0), size), mode, state);
  return pixmap;
}

QIconEngine* GlyphIconEngine::clone() const { return new GlyphIconEngine(glyph_, color_); }

QString GlyphIconEngine::key() const { return QStringLiteral("GlyphIconEngine"); }
