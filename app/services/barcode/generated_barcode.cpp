/*
 * Derives an item code from a clock reading; codes start over every 9,000,000 ms, which is two and
 * a half hours.
 */
#include "services/barcode/generated_barcode.h"

#include <QDateTime>

QString GeneratedBarcode::at(qint64 millisecondsSinceEpoch) {
  constexpr qint64 kRange = 9'000'000;
  // A clock set before 1970 still gives 7 digits.
  const qint64 offset = ((millisecondsSinceEpoch % kRange) + kRange) % kRange;
  // The offset runs from 0 to 8999999, so the largest code is 9999999, which a reading of -1
  // gives.
  return QString::number(1'000'000 + offset);
}

QString GeneratedBarcode::now() { return at(QDateTime::currentMSecsSinceEpoch()); }
