#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/stock_update_result.h"
#include "screens/inventory/lenses/stock/lens_stock_change.h"
#include "screens/inventory/models/lens_model.h"
#include "screens/inventory/stock_change/stock_change_dialog.h"

class QLabel;

// The stock dialog of a lens: named by brand, type and powers, previewed by the lenses'
// stock band; Enter in the quantity field confirms.
class UpdateLensStockDialog final : public StockChangeDialog {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<StockUpdateResult>> ask(QWidget* parent, const LensModel& lens);

  UpdateLensStockDialog(QWidget* parent, const LensModel& lens);

  QLabel* afterLabel() const;
  void _submit() { confirm(); }
  std::optional<StockUpdateResult> result() const { return as<StockUpdateResult>(change()); }
};
