#pragma once

#include <QColor>
#include <QPixmap>

#include <functional>

class QPainter;

// A dialog's icon: a glyph in the accent colour over a pale disc of the same colour.
// Drawn rather than loaded, so it needs no image file and is sharp at any pixel ratio.
class TintedCircleIcon {
 public:
  // `drawGlyph` paints in logical pixels of a `size` square, antialiased.
  static QPixmap render(const QColor& accent, int size, qreal devicePixelRatio,
                        const std::function<void(QPainter&)>& drawGlyph);
};
