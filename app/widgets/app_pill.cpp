/*
 * Gives Pill one fixed look, which look() also offers to code that measures or paints pills
 * without a widget.
 */
#include "widgets/app_pill.h"

PillLook AppPill::look() {
  return {.fillPercent = 10,
          .borderPercent = 28,
          .textDarkerPercent = 15,
          .textPixels = 11.5,
          .weight = 800,
          .iconPixels = 13,
          .gap = 4};
}

AppPill::AppPill(const QString& text, QRgb color, std::optional<ui::Icon> icon, QWidget* parent)
    : Pill(text, color, look(), icon, parent) {}
