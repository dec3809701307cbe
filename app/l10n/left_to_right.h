#pragma once

#include <QString>

namespace l10n {

// Numbers, amounts, signed powers, codes, telephone numbers and versions read left to
// right even inside Arabic or Urdu text: without the marks "+92 300 0000000" would show
// its groups in reverse order and "-1.25" as "1.25-". Every such value placed into
// translated text goes through here. Qt 6.4's layout ignores the isolate characters
// (U+2066..U+2069), so left-to-right marks hold the run together.
inline QString leftToRight(const QString& value) { return QChar(0x200E) + value + QChar(0x200E); }
inline QString leftToRightNumber(qint64 value) { return leftToRight(QString::number(value)); }

// Free text from outside (a name, an address) in its own direction inside text of the
// other: its first strong letter decides, marked at its start, so that a house number
// that opens an English address stays before the street in an Arabic page.
inline QString ownDirection(const QString& text) {
  return text.isEmpty() ? text : QChar(text.isRightToLeft() ? 0x200F : 0x200E) + text;
}

// Text for a plain label of a page laid out right to left or not. Such a label takes its
// direction from the text's first strong letter, which can be the mark of a number that
// opens a translation ("{0} units"); a right-to-left mark in front keeps it the page's.
inline QString inPageDirection(const QString& text, bool rightToLeft) {
  return rightToLeft ? QChar(0x200F) + text : text;
}

// The text without those marks, for readers of plain text such as the clipboard.
inline QString withoutLeftToRightMarks(QString text) { return text.remove(QChar(0x200E)); }

}  // namespace l10n
