#pragma once

#include <QString>

// The application's one style sheet, built from the colour, size and type tokens.
// Widgets take their look from properties the screens set:
//   role    a type style of type_scale.h ("title", "body", "small", ...)
//   tone    a text colour ("ink", "muted", "brand", "onBrand", ...)
//   kind    what a button or frame is ("primary", "link", "card", "fieldBox", ...)
//   icon    a label that shows one icon-font glyph, by size ("small" ... "hero")
// Every size in it is multiplied by `scale`, which is how the zoom reaches every widget.
class StyleSheet {
 public:
  static QString build(double scale);
};
