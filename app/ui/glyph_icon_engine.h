#pragma once

#include <QColor>
#include <QIconEngine>

// Draws one glyph of the icon font, centred and as large as the box allows; a disabled
// icon is drawn faint.
class GlyphIconEngine final : public QIconEngine {
 public:
  GlyphIconEngine(QString glyph, QColor color);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
  QIconEngine* clone() const override;
  QString key() const override;

 private:
  QString glyph_;
  QColor color_;
};
