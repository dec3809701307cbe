/*
 * Makes a button whose colours and weight are settled by the selection at the time of the call;
 * nothing here restyles it later, so a changed selection needs a new chip.
 */
#include "screens/inventory/inventory_report/perf_chip.h"

#include "ui/colors.h"
#include "ui/kit_button.h"

KitButton* PerfChip::make(const QString& label, QRgb color, bool selected, std::optional<ui::Icon> icon,
                          std::function<void()> onTap) {
  // The given colour shows only on a selected chip, and goes unused otherwise.
  ButtonLook look{.fill = selected ? QColor::fromRgba(color) : QColor(Qt::white),
                  .border = selected ? std::nullopt : std::optional(QColor::fromRgba(ui::colors::hairline)),
                  .content = selected ? QColor(Qt::white) : QColor::fromRgba(ui::colors::ink),
                  .radius = 18,
                  .textPixels = 12.5,
                  .weight = selected ? 700 : 600,
                  .iconPixels = 14,
                  .minHeight = 34,
                  .padding = 14,
                  .gap = 6};
  auto* chip = new KitButton(label, look, icon);
  chip->setProperty("selected", selected);
  chip->setAction(std::move(onTap));
  return chip;
}
