/*
 * Takes the size of a flat push button from the layout set on it, so that its height can follow
 * its width; while no layout is set, QPushButton's own measurements apply.
 */
#include "ui/row_button.h"

#include <QLayout>

RowButton::RowButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
}

QSize RowButton::sizeHint() const { return layout() != nullptr ? layout()->sizeHint() : QPushButton::sizeHint(); }

QSize RowButton::minimumSizeHint() const {
  return layout() != nullptr ? layout()->minimumSize() : QPushButton::minimumSizeHint();
}

bool RowButton::hasHeightForWidth() const { return layout() != nullptr && layout()->hasHeightForWidth(); }

int RowButton::heightForWidth(int width) const {
  return layout() != nullptr ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
}
