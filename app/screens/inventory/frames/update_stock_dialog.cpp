/*
 * Fits the shared stock change dialog to a frame by handing it the frame's texts, object names,
 * stock and preview; asking passes a new dialog to the base's `answer`.
 */
#include "screens/inventory/frames/update_stock_dialog.h"

#include "screens/inventory/frames/frame_stock_preview.h"

QCoro::Task<std::optional<StockUpdateResult>> UpdateStockDialog::ask(QWidget* parent, const FrameModel& frame) {
  // No coroutine itself, so the dialog is built during the call, while `frame` is still valid.
  return answer<StockUpdateResult>(new UpdateStockDialog(parent, frame));
}

UpdateStockDialog::UpdateStockDialog(QWidget* parent, const FrameModel& frame)
    : StockChangeDialog(parent,
                        {.subtitle = frame.brand + QLatin1Char(' ') + frame.model_number,
                         .current = frame.stock_quantity,
                         .dialogName = QStringLiteral("updateStockDialog"),
                         .quantityName = QStringLiteral("stockQuantity"),
                         .confirmName = QStringLiteral("confirmStock")},
                        new FrameStockPreview(frame.stock_quantity, frame.min_stock_level)) {}
