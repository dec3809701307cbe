/*
 * Turns a stock quantity into the text, colour and optional icon of a pill. The list and details
 * variants both pass through one chooser, which leaves the case to ProductDisplay::stock. They
 * differ in the wording used when the product is in stock, and the list also counts changes still
 * held.
 */
#include "screens/inventory/products/product_stock_look.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/products/model/product_display.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"

ProductStockLook ProductStockLook::of(qint64 quantity, const QString& inStockText) {
  switch (ProductDisplay::stock(quantity)) {
    case ProductDisplay::Stock::Out:
      return {l10n::text("stk_out_of_stock"), ui::colors::danger, ui::Icon::Times};
    case ProductDisplay::Stock::Low:
      return {l10n::text("low_stock_badge", {l10n::leftToRight(QString::number(quantity))}), ui::colors::warning,
              ui::Icon::Warning};
    case ProductDisplay::Stock::In:
      break;
  }
  return {inStockText, ui::colors::success, std::nullopt};
}

// The case is judged on the expected stock, not the recorded one: quantity 5 with 5 held is
// classed and shown as 10.
ProductStockLook ProductStockLook::inList(qint64 quantity, qint64 held) {
  const qint64 expected = quantity + held;
  const QString figure = l10n::leftToRight(StockUi::qty(double(expected)));
  ProductStockLook look = of(expected, figure);
  // Held changes replace the text in all three cases, so an out-of-stock pill then shows the
  // figure but keeps its red and its icon.
  if (held != 0) {
    look.text = StockUi::withHeld(figure, held);
  }
  return look;
}

ProductStockLook ProductStockLook::inDetails(qint64 quantity) {
  return of(quantity, l10n::text("prd_ui_in_stock_n", {l10n::leftToRight(StockUi::qty(double(quantity)))}));
}
