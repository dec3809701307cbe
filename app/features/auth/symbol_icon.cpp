/*
 * Paints one symbol, centred and in one colour, onto a transparent square pixmap.
 */
#include "features/auth/symbol_icon.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

QPixmap SymbolIcon::render(char32_t symbol, int size, const QColor& color, qreal devicePixelRatio) {
  // The pixmap is allocated in device pixels but painted in logical ones: size 24 at ratio 2 gives
  // 48 by 48 pixels and, by integer division, a font of 21 logical pixels.
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Noto Sans Symbols"),
                    QStringLiteral("Noto Sans")});
  font.setPixelSize(size * 9 / 10);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUcs4(&symbol, 1));
  return pixmap;
}
