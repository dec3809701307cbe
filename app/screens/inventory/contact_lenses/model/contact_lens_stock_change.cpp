/*
 * Works out what the stock dialog shows while typing and what it answers on confirming.
 */
#include "screens/inventory/contact_lenses/model/contact_lens_stock_change.h"

#include "screens/inventory/stock_ui/stock_ui.h"

ContactLensStockChange::Preview ContactLensStockChange::preview(Mode mode, const QString& text) const {
  const qint64 typed = StockChange::quantity(text);
  // The preview is not clamped: removing 5 from 3 gives -2 and the negative look.
  const qint64 after = mode == Mode::Add ? quantity_ + typed : quantity_ - typed;
  const NewLook look = after < 0 ? NewLook::Negative : after == 0 ? NewLook::Empty : NewLook::Fine;
  const QString sign = mode == Mode::Add ? QStringLiteral("+") : QStringLiteral("\u2212");
  return Preview{.current = StockUi::qty(double(quantity_)),
                 .change = sign + StockUi::qty(double(typed)),
                 .newStock = StockUi::qty(double(after)),
                 .look = look};
}

ContactLensStockChange::Confirmation ContactLensStockChange::confirm(Mode mode, const QString& text) const {
  // The shared stock rules decide; a refusal yields only their message key, a success only the
  // signed change.
  const StockChange::Confirmation rules = StockChange(quantity_, 0).confirm(mode, text);
  if (!rules.result) {
    return {std::nullopt, QString::fromLatin1(rules.messageKey)};
  }
  return {ContactLensStockUpdateResult{rules.result->delta}, QString()};
}
