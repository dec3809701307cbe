/*
 * Fits the shared stock dialog to a product. ask() creates the dialog and hands it to the base
 * class, which shows it, waits and wraps the signed change in the product's result type. The
 * object must come from new, because the base class disposes of it with deleteLater once it is
 * answered.
 */
#include "screens/inventory/products/product_update_stock_dialog.h"

#include "screens/inventory/products/product_stock_preview.h"

QCoro::Task<std::optional<ProductStockUpdateResult>> ProductUpdateStockDialog::ask(QWidget* parent,
                                                                                   const ProductItem& product) {
  return answer<ProductStockUpdateResult>(new ProductUpdateStockDialog(parent, product));
}

ProductUpdateStockDialog::ProductUpdateStockDialog(QWidget* parent, const ProductItem& product)
    : ProductUpdateStockDialog(parent, product, new ProductStockPreview(product.quantity)) {}

// Takes the preview as an argument so that the base class and preview_ get the same object; the
// public constructor creates it and delegates here.
ProductUpdateStockDialog::ProductUpdateStockDialog(QWidget* parent, const ProductItem& product,
                                                   ProductStockPreview* preview)
    : StockChangeDialog(parent,
                        {.subtitle = product.name,
                         .current = product.quantity,
                         .dialogName = QStringLiteral("productUpdateStockDialog"),
                         .quantityName = QStringLiteral("stockAmount"),
                         .confirmName = QStringLiteral("confirmStock"),
                         .maxWidth = 500},
                        preview),
      preview_(preview) {}

QLabel* ProductUpdateStockDialog::newStockLabel() const { return preview_->newStockLabel(); }
