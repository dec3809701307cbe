/*
 * Marks a flat push button with the properties by which the style sheet recognises a link.
 */
#include "ui/link_button.h"

LinkButton::LinkButton(QWidget* parent, bool underlined) : QPushButton(parent) {
  setProperty("kind", QStringLiteral("link"));
  setProperty("underlined", underlined);
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
}
