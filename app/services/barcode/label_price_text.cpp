/*
 * Formats a price for a label, choosing the number of decimals by whether it is whole.
 */
#include "services/barcode/label_price_text.h"

#include <cmath>

QString LabelPriceText::of(const QString& currencySymbol, double price) {
  // Tested before rounding, so 99.999 prints as 100.00.
  const bool whole = std::isfinite(price) && std::trunc(price) == price;
  const QString amount = QString::number(price, 'f', whole ? 0 : 2);
  return currencySymbol + amount + QStringLiteral("/-");
}
