/*
 * Builds a drop-shadow effect, owned by the widget, and installs it. Qt keeps one graphics effect
 * per widget and deletes the one it replaces, so a shadow and a glow cannot be combined: the later
 * call wins.
 */
#include "ui/shadow.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

#include "ui/colors.h"

namespace ui {

void addShadow(QWidget* widget, Lift lift) {
  const bool card = lift == Lift::Card;
  auto* shadow = new QGraphicsDropShadowEffect(widget);
  shadow->setBlurRadius(card ? 24 : 14);
  shadow->setOffset(0, card ? 6 : 3);
  QColor shade = QColor::fromRgba(colors::shade);
  shade.setAlpha(card ? 80 : 70);
  shadow->setColor(shade);
  widget->setGraphicsEffect(shadow);
}

void addGlow(QWidget* widget, const QColor& color, QPointF offset, double blur) {
  auto* glow = new QGraphicsDropShadowEffect(widget);
  glow->setColor(color);
  glow->setOffset(offset);
  glow->setBlurRadius(blur);
  widget->setGraphicsEffect(glow);
}

}  // namespace ui
