#pragma once

#include "screens/inventory/lenses/stock/lens_stock_change.h"
#include "screens/inventory/stock_change/stock_change_preview.h"

class QLabel;

// A lens's pieces now, an arrow in the mode's colour, and the pieces after the change,
// each coloured by the lenses' stock band.
class LensStockPreview final : public StockChangePreview {
 public:
  explicit LensStockPreview(qint64 current);

  void preview(StockChange::Mode mode, const QString& quantityText) override;

 private:
  LensStockChange change_;
  QLabel* arrow_ = nullptr;
  QLabel* after_ = nullptr;
};
