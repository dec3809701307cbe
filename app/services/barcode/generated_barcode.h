#pragma once

#include <QString>
#include <QtGlobal>

// The code a new item gets, since the item forms have no barcode field: 7 decimal
// digits, 1000000 plus the time in milliseconds since 1970 modulo 9000000.
class GeneratedBarcode {
 public:
  static QString at(qint64 millisecondsSinceEpoch);
  static QString now();
};
