/*
 * Steps a grapheme boundary finder forward `count` times and cuts the text at the last boundary
 * reached.
 */
#include "l10n/graphemes.h"

#include <QTextBoundaryFinder>

QString Graphemes::leading(const QString& text, int count) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  // Stays 0 for a count of zero or less, which gives an empty text.
  qsizetype end = 0;
  for (int taken = 0; taken < count; ++taken) {
    const qsizetype next = finder.toNextBoundary();
    if (next == -1) {
      break;
    }
    end = next;
  }
  return text.left(end);
}
