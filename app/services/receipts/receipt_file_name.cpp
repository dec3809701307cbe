/*
 * Turns a customer's name into a print job's name or a saved file name, and completes a chosen
 * path. Only the saved name is cleaned: unsafe characters are replaced and both parts cut to
 * length, then a device name gets its prefix, and trailing dots and blanks go last.
 */
#include "services/receipts/receipt_file_name.h"

#include <QRegularExpression>

namespace {

const QString kPdf = QStringLiteral(".pdf");

QString nameOrCustomer(const QString& name) { return name.isEmpty() ? QStringLiteral("customer") : name; }

// Every character a file system or a shell refuses or reads as more than a name.
QString replaceUnsafe(QString text) {
  for (QChar& character : text) {
    if (character.category() == QChar::Other_Control || QStringView(u"\\/:*?\"<>|").contains(character)) {
      character = u'_';
    }
  }
  return text;
}

// Windows cannot make a file whose name up to the first dot is a device name.
QString awayFromDeviceNames(const QString& name) {
  static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *$"),
                                         QRegularExpression::CaseInsensitiveOption);
  return device.match(name.section(u'.', 0, 0)).hasMatch() ? u'_' + name : name;
}

QString withoutTrailingDotsAndBlanks(QString text) {
  while (!text.isEmpty() && (text.back() == u'.' || text.back().isSpace())) {
    text.chop(1);
  }
  return text;
}

}  // namespace

QString ReceiptFileName::printed(const QString& name, const QString& suffix) { return nameOrCustomer(name) + suffix; }

QString ReceiptFileName::suggested(const QString& name, const QString& infix, const QString& day) {
  return safe(name, infix + day);
}

QString ReceiptFileName::safe(const QString& name, const QString& rawTail) {
  // The tail gets at most 60 of the 120 characters, so with ".pdf" counted the name still has room
  // for 56.
  const QString tail = replaceUnsafe(rawTail).left(kMaxLength / 2);
  QString stem = replaceUnsafe(nameOrCustomer(name)).left(kMaxLength - tail.size() - kPdf.size());
  // The device check sees the name without its tail: "CON" becomes "_CON" whatever follows.
  // Trimming can leave nothing, as for "..." with an empty tail, hence the fallback below.
  stem = withoutTrailingDotsAndBlanks(awayFromDeviceNames(stem) + tail);
  return (stem.isEmpty() ? QStringLiteral("customer") : stem) + kPdf;
}

QString ReceiptFileName::withPdfSuffix(const QString& chosen) {
  return chosen.endsWith(kPdf, Qt::CaseInsensitive) ? chosen : chosen + kPdf;
}
