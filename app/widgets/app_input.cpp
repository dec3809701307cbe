/*
 * Turns a label, an icon and a few options into a full field decoration, with one set of colours
 * and measures for all callers. deco() only fills in values: each state gets its own border
 * through _border(), and the state to draw is picked by whoever uses the decoration.
 */
#include "widgets/app_input.h"

#include "ui/colors.h"

FieldBorder AppInput::_border(QRgb color, double width) { return {QColor::fromRgba(color), width}; }

FieldDecoration AppInput::deco(const QString& label, std::optional<ui::Icon> icon, AppInputOptions options) {
  using namespace ui::colors;
  // Focus is told by width as well as colour: the focused borders are 1.7 wide and the others keep
  // the default 1.2, so a focused field in error stays distinct from an unfocused one.
  return {.label = label,
          .icon = icon,
          .enabled = options.enabled,
          .helper = options.helper,
          .hint = options.hint,
          .prefixText = options.prefixText,
          .suffix = options.suffix,
          .look = {.fill = QColor::fromRgba(surface),
                   .fillDisabled = QColor::fromRgba(surfaceTint),
                   .normal = _border(fieldBorder),
                   .disabled = _border(fieldBorderDisabled),
                   .focused = _border(accent, 1.7),
                   .error = _border(danger),
                   .focusedError = _border(danger, 1.7),
                   .radius = 12,
                   .label = QColor::fromRgba(muted),
                   .labelPixels = 13.5,
                   .labelWeight = 500,
                   .hint = QColor::fromRgba(faint),
                   .icon = QColor::fromRgba(accent),
                   .iconDisabled = QColor::fromRgba(faint),
                   .iconPixels = 19,
                   .helper = QColor::fromRgba(muted),
                   .errorText = QColor::fromRgba(danger)}};
}
