#pragma once

#include <QString>

// Decimal numbers as the lists and their exports show them when no pattern is given.
class NumberText {
 public:
  // The shortest decimal text that reads back as the same value; a whole value keeps one
  // decimal zero (1500 gives "1500.0", 1.25 gives "1.25"). Magnitudes from 1e21 and
  // below 1e-6 are written with an exponent. Empty for NaN and the infinities, which no
  // record holds.
  static QString real(double value);
};
