/*
 * Fills an empty screen from top to bottom; the screen must not have a layout yet.
 */
#include "screens/inventory/stock_list/stock_list_layout.h"

#include <QProgressBar>
#include <QVBoxLayout>

QProgressBar* StockListLayout::apply(QWidget* screen, QWidget* header, const QList<QWidget*>& parts) {
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  auto* progress = new QProgressBar(screen);
  // An equal minimum and maximum of 0 makes Qt show a moving busy bar instead of a percentage.
  progress->setRange(0, 0);
  progress->setMaximumHeight(2);
  progress->setTextVisible(false);
  layout->addWidget(progress);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 16, 20, 16);
  body->setSpacing(14);
  for (QWidget* part : parts) {
    // A single part is also the last, so it gets all the spare height.
    body->addWidget(part, part == parts.last() ? 1 : 0);
  }
  layout->addLayout(body, 1);
  return progress;
}
