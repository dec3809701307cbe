#pragma once

#include <QColor>
#include <QPixmap>

// A one-colour icon drawn from the Noto symbol fonts, so icons need no image assets and
// take any tint.
class SymbolIcon {
 public:
  static QPixmap render(char32_t symbol, int size, const QColor& color, qreal devicePixelRatio);
};
