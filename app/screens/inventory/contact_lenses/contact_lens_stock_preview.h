#pragma once

#include "screens/inventory/contact_lenses/model/contact_lens_stock_change.h"
#include "screens/inventory/stock_change/stock_change_preview.h"

class QLabel;

// A contact lens's stock now, the change and the new stock side by side, with arrows
// between them that read in the language's direction.
class ContactLensStockPreview final : public StockChangePreview {
 public:
  explicit ContactLensStockPreview(qint64 current);

  void preview(StockChange::Mode mode, const QString& quantityText) override;

 private:
  ContactLensStockChange change_;
  QLabel* current_ = nullptr;
  QLabel* changeText_ = nullptr;
  QLabel* newStock_ = nullptr;
};
