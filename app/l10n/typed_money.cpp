#include "l10n/typed_money.h"

#include <cmath>

#include "l10n/localizer.h"
#include "l10n/number_pattern.h"

namespace {

QLocale usersLocale() { return QLocale(Localizer::instance().currentLanguage()); }

}  // namespace

std::optional<qint64> TypedMoney::read(const QString& text) { return read(text, usersLocale()); }

std::optional<qint64> TypedMoney::read(const QString& text, const QLocale& locale) {
  const std::optional<double> amount = NumberPattern(locale, 0, 2).parse(text);
  const std::optional<qint64> minorUnits = amount ? fromUnits(*amount) : std::nullopt;
  // A third decimal moves the hundredths by a tenth at least; the error of the double
  // product stays far below that within the bound.
  if (!minorUnits || std::abs(*amount * 100.0 - static_cast<double>(*minorUnits)) > 1e-3) {
    return std::nullopt;
  }
  return minorUnits;
}

std::optional<qint64> TypedMoney::fromUnits(double units) {
  if (!std::isfinite(units) || std::abs(units) > TypedMoney::units(kMostMinorUnits)) {
    return std::nullopt;
  }
  // std::llround rounds halves away from zero.
  return std::llround(units * 100.0);
}

QString TypedMoney::fieldTextOfUnits(double units) {
  const std::optional<qint64> minorUnits = fromUnits(units);
  return minorUnits ? fieldText(*minorUnits) : QString();
}

QString TypedMoney::fieldText(qint64 minorUnits) { return fieldText(minorUnits, usersLocale()); }

QString TypedMoney::fieldText(qint64 minorUnits, const QLocale& locale) {
  // ASCII digits without groups, as the amount fields let the user type them, and the
  // language's decimal separator.
  QString text = QString::number(units(minorUnits), 'f', minorUnits % 100 == 0 ? 0 : 2);
  return text.replace(QLatin1Char('.'), locale.decimalPoint());
}
