#pragma once

#include <QColor>
#include <QPointF>

class QWidget;

namespace ui {

// How far a widget stands off what is behind it; the zoom scales the shadow with it.
enum class Lift { Card, Raised };

// Gives the widget a soft drop shadow below it.
void addShadow(QWidget* widget, Lift lift);

// Gives a small widget a coloured glow of its own: the tile of a page header, a chip.
// Sizes are natural; the zoom scales them.
void addGlow(QWidget* widget, const QColor& color, QPointF offset, double blur);

}  // namespace ui
