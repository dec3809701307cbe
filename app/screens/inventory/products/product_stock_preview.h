#pragma once

#include "screens/inventory/products/model/product_stock_change.h"
#include "screens/inventory/stock_change/stock_change_preview.h"

class QLabel;

// A product's quantity now, the change in the mode's colour and the quantity after it,
// "—" in red for an entry that cannot be.
class ProductStockPreview final : public StockChangePreview {
 public:
  explicit ProductStockPreview(qint64 current);

  QLabel* newStockLabel() const { return newStock_; }
  void preview(StockChange::Mode mode, const QString& quantityText) override;

 private:
  ProductStockChange change_;
  QLabel* changeText_ = nullptr;
  QLabel* newStock_ = nullptr;
};
