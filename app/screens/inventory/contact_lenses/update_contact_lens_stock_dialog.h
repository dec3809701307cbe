#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/inventory/contact_lenses/model/contact_lens_stock_change.h"
#include "screens/inventory/models/contact_lens_item.h"
#include "screens/inventory/stock_change/stock_change_dialog.h"

// The stock dialog of a contact lens: named by brand and type, with the current, the
// change and the new stock side by side; Enter in the amount field confirms.
class UpdateContactLensStockDialog final : public StockChangeDialog {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<ContactLensStockUpdateResult>> ask(QWidget* parent, const ContactLensItemCL& item);

  UpdateContactLensStockDialog(QWidget* parent, const ContactLensItemCL& item);

  QLineEdit* amountField() const { return quantityField(); }
  void _submit() { confirm(); }
  std::optional<ContactLensStockUpdateResult> result() const { return as<ContactLensStockUpdateResult>(change()); }
};
