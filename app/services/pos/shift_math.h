#pragma once

#include <cmath>

#include <QtGlobal>

// The till's arithmetic on money, which it keeps in whole minor units (hundredths).
class ShiftMath {
 public:
  // An amount in currency units as minor units, halves away from zero. Only for finite
  // amounts.
  static qint64 toPaisa(double amount) { return std::llround(amount * 100.0); }
};
