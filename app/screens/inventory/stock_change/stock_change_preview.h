#pragma once

#include <QString>
#include <QWidget>

#include "screens/inventory/frames/model/stock_change.h"

// The part of a stock dialog that shows, as the user types, what the stock becomes: each
// kind of item shows it its own way.
class StockChangePreview : public QWidget {
 public:
  using QWidget::QWidget;

  // Shows the stock after `quantityText` is added or removed as `mode` says.
  virtual void preview(StockChange::Mode mode, const QString& quantityText) = 0;
};
