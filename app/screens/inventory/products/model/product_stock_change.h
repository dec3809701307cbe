#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "screens/inventory/frames/model/stock_change.h"

// The signed change the product stock dialog answers: +N adds, -N removes, N at least 1.
struct ProductStockUpdateResult {
  qint64 change = 0;
};

// The product stock dialog's preview without its widgets; the shared stock dialog
// confirms.
class ProductStockChange {
 public:
  using Mode = StockChange::Mode;
  // The colour of the new stock: an entry that cannot be, none left, a few, enough.
  enum class NewLook { Invalid, Empty, Low, Fine };

  struct Preview {
    // "+" or "−" (U+2212) and the amount, 0 for a negative one.
    QString change;
    // The new stock, or "—" for an entry that cannot be.
    std::optional<qint64> newStock;
    NewLook look = NewLook::Fine;
  };

  explicit ProductStockChange(qint64 quantity) : quantity_(quantity) {}

  Preview preview(Mode mode, const QString& text) const;

 private:
  qint64 quantity_;
};
