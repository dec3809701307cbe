#include "utils/scaled_view.h"

#include <QVBoxLayout>

#include "ui/look.h"

ScaledView::ScaledView(double scale, QWidget* child, QWidget* parent) : QWidget(parent), scale_(scale) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The sheet first, while the view is empty: a child added after it is polished once, under
  // its final sheet, instead of once more for every sheet it meets on its way.
  Look::setFactor(this, scale_);
  if (child != nullptr) {
    setChild(child);
  }
}

void ScaledView::setChild(QWidget* child) {
  child_ = child;
  layout()->addWidget(child_);
}

void ScaledView::setScale(double scale) {
  scale_ = scale;
  Look::setFactor(this, scale_);
}
