#pragma once

#include <QString>

namespace ui {

// Marks a number, amount or code as a left-to-right run of its own, so that it reads the
// same inside Arabic or Urdu text as in English: "-1,234.50 ₨" instead of "₨ 1,234.50-".
// Its neighbours keep their direction. Every number placed into translated text goes
// through here.
QString isolate(const QString& text);

}  // namespace ui
