#pragma once

#include "screens/inventory/frames/model/stock_change.h"
#include "screens/inventory/stock_change/stock_change_preview.h"

class QLabel;

// A frame's stock now, the change in a pill over an arrow down, and the stock after it,
// coloured against the frame's minimum.
class FrameStockPreview final : public StockChangePreview {
 public:
  FrameStockPreview(qint64 current, qint64 minimum);

  void preview(StockChange::Mode mode, const QString& quantityText) override;

 private:
  StockChange change_;
  QLabel* changeText_ = nullptr;
  QLabel* after_ = nullptr;
};
