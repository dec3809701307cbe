#include "screens/inventory/stock_hub/stock_panel_pair.h"

#include <QBoxLayout>
#include <QResizeEvent>

StockPanelPair::StockPanelPair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)), first_(first), second_(second) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(12);
  layout_->addWidget(first_);
  layout_->addWidget(second_);
  arrange(width());
}

bool StockPanelPair::sideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

void StockPanelPair::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (event->size().width() >= kSideBySideWidth) {
    arrange(event->size().width());
    return;
  }
  // Stacked, the pair grows taller: a scrolling page takes the new height only from a
  // change made apart from the resize it is in the middle of.
  QMetaObject::invokeMethod(this, [this] { arrange(width()); }, Qt::QueuedConnection);
}

void StockPanelPair::arrange(int width) {
  const bool wide = width >= kSideBySideWidth;
  if (wide == sideBySide()) {
    return;
  }
  layout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // Stretch shares the width side by side; stacked, each panel keeps its own height.
  layout_->setStretchFactor(first_, wide ? 3 : 0);
  layout_->setStretchFactor(second_, wide ? 2 : 0);
}
