/*
 * Sets up the shared stock dialog for one lens, handing it the lens's subtitle, quantity, widget
 * names and its own preview.
 */
#include "screens/inventory/lenses/stock/update_lens_stock_dialog.h"

#include <QLabel>

#include "screens/inventory/lenses/stock/lens_stock_preview.h"

QCoro::Task<std::optional<StockUpdateResult>> UpdateLensStockDialog::ask(QWidget* parent, const LensModel& lens) {
  return answer<StockUpdateResult>(new UpdateLensStockDialog(parent, lens));
}

// The dialog and the preview both start from the same lens.quantity, so the figure shown and the
// change being confirmed rest on one stock.
UpdateLensStockDialog::UpdateLensStockDialog(QWidget* parent, const LensModel& lens)
    : StockChangeDialog(parent,
                        {.subtitle = LensStockChange::subtitle(lens),
                         .current = lens.quantity,
                         .dialogName = QStringLiteral("updateLensStockDialog"),
                         .quantityName = QStringLiteral("lensStockQuantity"),
                         .confirmName = QStringLiteral("confirmLensStock"),
                         .greyIdleMode = true},
                        new LensStockPreview(lens.quantity)) {}

// Searches by the object name that LensStockPreview gives its label; findChild returns null when
// no such label exists.
QLabel* UpdateLensStockDialog::afterLabel() const {
  return dialog()->findChild<QLabel*>(QStringLiteral("lensStockAfter"));
}
