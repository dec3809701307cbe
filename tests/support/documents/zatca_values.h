#pragma once

#include <QByteArray>
#include <QList>

// The values of a ZATCA QR payload's TLV records, in the order they stand, as a reader
// of the printed code finds them.
inline QList<QByteArray> zatcaValues(const QByteArray& base64) {
  const QByteArray tlv = QByteArray::fromBase64(base64);
  QList<QByteArray> values;
  for (qsizetype at = 0; at + 1 < tlv.size(); at += 2 + static_cast<unsigned char>(tlv.at(at + 1))) {
    values << tlv.mid(at + 2, static_cast<unsigned char>(tlv.at(at + 1)));
  }
  return values;
}
