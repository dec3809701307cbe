#pragma once

#include <QString>

class QRandomGenerator;

// The bill number a new bill proposes: "TRK-" and a whole number from 10000 to 99999,
// drawn uniformly, so always five digits.
class LedgerTrackingId {
 public:
  static QString next();
  static QString next(QRandomGenerator& generator);
};
