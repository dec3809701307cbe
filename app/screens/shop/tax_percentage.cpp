#include "screens/shop/tax_percentage.h"

#include <cmath>

namespace {

std::optional<double> number(const QString& text, QLocale locale) {
  // "1,250" is no rate: group separators would turn a mistyped decimal into a thousand.
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = locale.toDouble(text, &ok);
  if (!ok) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<double> TaxPercentage::parse(const QString& text, const QLocale& locale) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    return std::nullopt;
  }
  std::optional<double> value = number(trimmed, locale);
  if (!value) {
    value = number(trimmed, QLocale::c());
  }
  if (!value || !std::isfinite(*value) || *value < 0 || *value > kMaximum) {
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
