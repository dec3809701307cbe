/*
 * Supplies the two header looks and passes the action on to KitButton.
 */
#include "screens/inventory/stock_ui/stock_header_button.h"

#include "ui/colors.h"
#include "ui/tints.h"

ButtonLook StockHeaderButton::look(bool primary) {
  ButtonLook look{.content = QColor::fromRgba(primary ? ui::colors::ink : ui::colors::surface),
                  .radius = 11,
                  .textPixels = 13,
                  .weight = 700,
                  .iconPixels = 17,
                  .minHeight = 40,
                  .padding = 14};
  if (primary) {
    look.fill = QColor::fromRgba(ui::colors::surface);
  } else {
    // Both the fill and the border are the surface colour at partial alpha, so the band behind
    // shows through.
    look.fill = ui::withAlpha(ui::colors::surface, 12);
    look.border = ui::withAlpha(ui::colors::surface, 22);
  }
  return look;
}

StockHeaderButton::StockHeaderButton(const QString& label, ui::Icon icon, std::function<void()> onPressed, bool primary,
                                     QWidget* parent)
    : KitButton(label, look(primary), icon, parent) {
  setAction(std::move(onPressed));
}
