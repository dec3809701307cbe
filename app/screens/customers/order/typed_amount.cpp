#include "screens/customers/order/typed_amount.h"

#include "l10n/localizer.h"
#include "l10n/number_pattern.h"

std::optional<double> TypedAmount::parse(const QString& text) {
  return parse(text, QLocale(Localizer::instance().currentLanguage()));
}

std::optional<double> TypedAmount::parse(const QString& text, const QLocale& locale) {
  // The decimals allowed do not matter for reading.
  return NumberPattern(locale, 0, 2).parse(text.trimmed());
}
