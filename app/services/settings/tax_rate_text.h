#pragma once

#include <QString>

// How a tax rate reads wherever it is shown or printed: with the decimals it was set
// with, so that 8.25 % never reads as 8 %.
class TaxRateText {
 public:
  // "15%", "8.25%", "7.5%": up to four decimals, trailing zeros dropped, "." whatever the
  // language, kept left to right inside Arabic text.
  static QString percent(double rate);
  // The shop's tax label with the rate: "VAT (8.25%)". A blank label reads "VAT"; without
  // a rate (0 or none) the label stands alone.
  static QString labelled(const QString& label, double rate);
};
