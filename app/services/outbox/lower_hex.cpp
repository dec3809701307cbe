/*
 * Encodes raw bytes as hex text; each byte gives two characters.
 */
#include "services/outbox/lower_hex.h"

#include <QByteArray>

QString lowerHex(QByteArrayView bytes) {
  return QString::fromLatin1(bytes.toByteArray().toHex());
}
