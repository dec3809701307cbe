/*
 * Takes the decoration AppInput builds for the label and hint, then overrides its height, radius
 * and label size.
 */
#include "screens/customers/eye_cards/eye_input_style.h"

#include "widgets/app_input.h"

FieldDecoration eyeInputStyle(const QString& label, const QString& hint) {
  FieldDecoration decoration = AppInput::deco(label, std::nullopt, {.hint = hint});
  decoration.look.minHeight = 38;
  decoration.look.radius = 10;
  decoration.look.labelPixels = 12.5;
  return decoration;
}
