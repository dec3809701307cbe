#include "screens/inventory/contact_lenses/model/contact_lens_stock_change.h"

#include "screens/inventory/stock_ui/stock_ui.h"

qint64 ContactLensStockChange::amount(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok, 10);
  return ok ? value : 0;
}

ContactLensStockChange::Preview ContactLensStockChange::preview(Mode mode, const QString& text) const {
  const qint64 typed = amount(text);
  const qint64 after = mode == Mode::Add ? quantity_ + typed : quantity_ - typed;
  const NewLook look = after < 0 ? NewLook::Negative : after == 0 ? NewLook::Empty : NewLook::Fine;
  const QString sign = mode == Mode::Add ? QStringLiteral("+") : QStringLiteral("\u2212");
  return Preview{.current = StockUi::qty(double(quantity_)),
                 .change = sign + StockUi::qty(double(typed)),
                 .newStock = StockUi::qty(double(after)),
                 .look = look};
}

ContactLensStockChange::Confirmation ContactLensStockChange::confirm(Mode mode, const QString& text) const {
  const qint64 typed = amount(text);
  if (typed <= 0) {
    return {std::nullopt, QStringLiteral("enter_valid_qty_error")};
  }
  if (mode == Mode::Remove && typed > quantity_) {
    return {std::nullopt, QStringLiteral("insufficient_stock_error")};
  }
  return {ContactLensStockUpdateResult{mode == Mode::Add ? typed : -typed}, QString()};
}
