#include "utils/scaled_view.h"

#include <QVBoxLayout>

#include "ui/look.h"

ScaledView::ScaledView(double scale, QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child), scale_(scale) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child_);
  Look::setFactor(this, scale_);
}

void ScaledView::setScale(double scale) {
  scale_ = scale;
  Look::setFactor(this, scale_);
}
