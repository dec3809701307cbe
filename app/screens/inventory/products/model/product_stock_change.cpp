/*
 * Works out what a typed stock change would lead to, as a signed text, a new stock and its look,
 * without changing the stock held.
 */
#include "screens/inventory/products/model/product_stock_change.h"

#include "screens/inventory/models/typed_number.h"

ProductStockChange::Preview ProductStockChange::preview(Mode mode, const QString& text) const {
  // What is not a whole number ("2.5", words, blanks) counts as 0.
  const qint64 typed = TypedNumber::whole(text).value_or(0);
  const qint64 next = mode == Mode::Add ? quantity_ + typed : quantity_ - typed;
  Preview preview;
  preview.change = (mode == Mode::Add ? QStringLiteral("+") : QStringLiteral("\u2212")) + QString::number(qMax<qint64>(typed, 0));
  if (typed < 1 || next < 0) {
    preview.look = NewLook::Invalid;
    return preview;
  }
  preview.newStock = next;
  // From a stock of 8, taking 3 leaves 5 and looks Low, taking 8 looks Empty, and taking 9 was
  // already Invalid above.
  preview.look = next == 0 ? NewLook::Empty : next <= 5 ? NewLook::Low : NewLook::Fine;
  return preview;
}
