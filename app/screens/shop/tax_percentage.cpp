#include "screens/shop/tax_percentage.h"

#include <cmath>

#include "l10n/number_pattern.h"

std::optional<double> TaxPercentage::parse(const QString& text, const QLocale& locale) {
  // Read as amounts are, but never grouped: "0,050" would otherwise be a rate of fifty.
  const std::optional<double> value = NumberPattern(locale, 0, 2).parseUngrouped(text);
  if (!value || *value < 0 || *value > kMaximum) {
    return std::nullopt;
  }
  return value;
}

QString TaxPercentage::format(double percentage, const QLocale& locale) {
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  const bool whole = std::floor(percentage) == percentage;
  return plain.toString(percentage, 'f', whole ? 0 : 2);
}
