/*
 * Stacks a caption over a value widget supplied by the caller, which the layout makes a child of
 * the tile.
 */
#include "screens/inventory/stock_list/stock_detail_tile.h"

#include <QVBoxLayout>

#include "ui/elided_label.h"

StockDetailTile::StockDetailTile(const QString& label, QWidget* value, QWidget* parent) : QWidget(parent) {
  setProperty("role", QStringLiteral("detailTile"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(4);
  auto* caption = new ElidedLabel(label, 1, this);
  caption->setProperty("role", QStringLiteral("caption"));
  caption->setProperty("tone", QStringLiteral("muted"));
  layout->addWidget(caption);
  // The test is on the real type, so a plain QLabel counts as "anything else" and keeps its own
  // width.
  if (qobject_cast<ElidedLabel*>(value)) {
    layout->addWidget(value);
  } else {
    layout->addWidget(value, 0, Qt::AlignLeading);
  }
}
