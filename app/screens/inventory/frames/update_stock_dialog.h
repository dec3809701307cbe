#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/stock_update_result.h"
#include "screens/inventory/models/frame_model.h"
#include "screens/inventory/stock_change/stock_change_dialog.h"

// The stock dialog of a frame: named by brand and model, previewed against its minimum;
// Enter in the quantity field confirms nothing.
class UpdateStockDialog final : public StockChangeDialog {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<StockUpdateResult>> ask(QWidget* parent, const FrameModel& frame);

  UpdateStockDialog(QWidget* parent, const FrameModel& frame);

  void _confirm() { confirm(); }
  std::optional<StockUpdateResult> result() const { return as<StockUpdateResult>(change()); }
};
