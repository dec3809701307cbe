/*
 * Builds a fresh PDF generator on each call from the preview's record and views, the shop and the
 * currency, and reads the logo from disk again every time.
 */
#include "screens/receipts/receipt_subject.h"

#include <QFile>

#include "core/json_values.h"

ReceiptPdfGenerator ReceiptSubject::generator() const {
  return ReceiptPdfGenerator(preview.record, shop, logoBytes(), currency, preview.views);
}

std::optional<QByteArray> ReceiptSubject::logoBytes() const {
  QFile file(logoFile);
  if (logoFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  return file.readAll();
}

QString ReceiptSubject::customerName() const {
  return json_values::textOrEmpty(json_values::member(preview.record, "name"));
}
