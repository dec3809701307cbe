#pragma once

#include <QString>

// The price as a label prints it: the currency symbol, the price, then "/-". A whole
// price has no decimals, any other two (Rs1250/-, Rs99.50/-).
class LabelPriceText {
 public:
  static QString of(const QString& currencySymbol, double price);
};
