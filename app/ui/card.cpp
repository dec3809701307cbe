/*
 * Sets properties that the style sheet can match and gives the frame either a border or a shadow,
 * never both.
 */
#include "ui/card.h"

#include "ui/shadow.h"

Card::Card(QWidget* parent, Corners corners, Edge edge) : QFrame(parent) {
  setProperty("kind", QStringLiteral("card"));
  if (corners == Corners::Dialog) {
    setProperty("corners", QStringLiteral("dialog"));
  }
  if (edge == Edge::Border) {
    setProperty("framed", true);
  } else {
    ui::addShadow(this, ui::Lift::Card);
  }
}
