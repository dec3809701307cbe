#include "screens/inventory/products/model/product_stock_change.h"

#include "screens/inventory/models/typed_number.h"

qint64 ProductStockChange::amount(const QString& text) { return TypedNumber::whole(text).value_or(0); }

ProductStockChange::Preview ProductStockChange::preview(Mode mode, const QString& text) const {
  const qint64 typed = amount(text);
  const qint64 next = mode == Mode::Add ? quantity_ + typed : quantity_ - typed;
  Preview preview;
  preview.change = (mode == Mode::Add ? QStringLiteral("+") : QStringLiteral("\u2212")) + QString::number(qMax<qint64>(typed, 0));
  if (typed < 1 || next < 0) {
    preview.look = NewLook::Invalid;
    return preview;
  }
  preview.newStock = next;
  preview.look = next == 0 ? NewLook::Empty : next <= 5 ? NewLook::Low : NewLook::Fine;
  return preview;
}

ProductStockChange::Submission ProductStockChange::submit(Mode mode, const QString& text) const {
  const qint64 typed = amount(text);
  if (typed <= 0) {
    return {std::nullopt, QStringLiteral("enter_valid_qty_error")};
  }
  if (mode == Mode::Remove && typed > quantity_) {
    return {std::nullopt, QStringLiteral("insufficient_stock_error")};
  }
  return {ProductStockUpdateResult{mode == Mode::Add ? typed : -typed}, QString()};
}
