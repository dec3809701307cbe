#include "bidi_text.h"

#include <QApplication>

#include "l10n/left_to_right.h"

namespace {

const QChar kRunStart(0x202A);
const QChar kRunEnd(0x202C);

}  // namespace

BidiText::BidiText(const QString& text, const char* role, QWidget* parent)
    : QLabel(readingMark() + displayText(text), parent), source_(text) {
  setProperty("role", QLatin1String(role));
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
}

QString BidiText::readingMark() {
  // A sentence that opens with a number would otherwise be laid out left to right.
  return QApplication::layoutDirection() == Qt::RightToLeft ? QString(QChar(0x200F)) : QString();
}

QString BidiText::displayText(const QString& text) {
  // Qt 6.4 lays out embeddings and isolates unreliably; marks around each run hold it.
  QString shown;
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype start = text.indexOf(kRunStart, at);
    if (start < 0) {
      shown += text.mid(at);
      break;
    }
    shown += text.mid(at, start - at);
    const qsizetype end = text.indexOf(kRunEnd, start + 1);
    const qsizetype runEnd = end < 0 ? text.size() : end;
    shown += l10n::leftToRight(text.mid(start + 1, runEnd - start - 1));
    at = runEnd + 1;
  }
  shown.remove(kRunEnd);
  return shown;
}
