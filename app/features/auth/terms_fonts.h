#pragma once

#include <QFont>

// The text fonts of the terms page. Each label gets its font from here because Qt does
// not hand a font's family list on to child widgets that set their own size, and
// without Noto Naskh Arabic Qt picks DejaVu, which lacks the Urdu letter forms.
class TermsFonts {
 public:
  static QFont text(int pointSize, bool bold = false);
};
