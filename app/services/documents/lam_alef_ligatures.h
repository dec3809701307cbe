#pragma once

#include <QString>

// Qt's PDF writer maps each glyph back to text through the font's character map alone
// (one character per glyph, and no ActualText), so the lam-alef ligature that the Arabic
// font forms on its own has no text: readers and search drop "لا" from "السلام". Written
// as the ligature's own character (U+FEF5 to U+FEFC), it is a glyph of the character map
// and reads back as that character, which NFKC turns into lam and alef again. The picture
// stays the same: the letter before it still joins the ligature through a zero width
// joiner, as it would join the lam.
class LamAlefLigatures {
 public:
  // `text` with each lam directly followed by an alef written as their ligature.
  static QString composed(const QString& text);
};
