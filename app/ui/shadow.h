#pragma once

class QWidget;

namespace ui {

// How far a widget stands off what is behind it; the zoom scales the shadow with it.
enum class Lift { Card, Raised };

// Gives the widget a soft drop shadow below it.
void addShadow(QWidget* widget, Lift lift);

}  // namespace ui
