#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/inventory/models/product_item.h"
#include "screens/inventory/products/model/product_stock_change.h"
#include "screens/inventory/stock_change/stock_change_dialog.h"

class ProductStockPreview;
class QLabel;

// The stock dialog of a product: named by the product, with its quantity now and after
// the change side by side; Enter in the amount field confirms.
class ProductUpdateStockDialog final : public StockChangeDialog {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<ProductStockUpdateResult>> ask(QWidget* parent, const ProductItem& product);

  ProductUpdateStockDialog(QWidget* parent, const ProductItem& product);

  QLineEdit* amountField() const { return quantityField(); }
  QLabel* newStockLabel() const;
  void _submit() { confirm(); }
  std::optional<ProductStockUpdateResult> result() const { return as<ProductStockUpdateResult>(change()); }

 private:
  ProductUpdateStockDialog(QWidget* parent, const ProductItem& product, ProductStockPreview* preview);

  ProductStockPreview* preview_;
};
