#pragma once

#include <optional>

#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/inventory/models/product_item.h"
#include "screens/inventory/products/model/product_stock_change.h"
#include "widgets/app_dialog.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;

// The dialog in which the user adds stock to a product or removes some, with the
// current and the new quantity side by side. It sends nothing: it answers the change.
class ProductUpdateStockDialog final : public QObject {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<ProductStockUpdateResult>> ask(QWidget* parent, ProductItem product);

  ProductUpdateStockDialog(QWidget* parent, const ProductItem& product);

  AppDialog* dialog() const { return dialog_; }
  QLineEdit* amountField() const { return amount_; }
  QLabel* newStockLabel() const { return newStock_; }
  void setMode(ProductStockChange::Mode mode);
  void _submit();
  const std::optional<ProductStockUpdateResult>& result() const { return result_; }

 private:
  QWidget* body();
  QWidget* previewRow();
  void refresh();

  ProductStockChange change_;
  ProductStockChange::Mode mode_ = ProductStockChange::Mode::Add;
  std::optional<ProductStockUpdateResult> result_;
  QPointer<AppDialog> dialog_;
  QLineEdit* amount_ = nullptr;
  QHBoxLayout* modeRow_ = nullptr;
  QHBoxLayout* confirmRow_ = nullptr;
  QLabel* changeText_ = nullptr;
  QLabel* newStock_ = nullptr;
  QLabel* tip_ = nullptr;
};
