#pragma once

#include <optional>

#include <QLocale>
#include <QString>

// The tax rate as the owner types it and as the card shows it. It is read as amounts are
// (the locale's digits or ASCII ones, the locale's decimal separator or the dot) but
// never grouped: a comma on a machine whose separator is the dot is refused rather than
// guessed at ("0,050" is no rate of 50), as is anything that is not a rate between 0 and 100.
class TaxPercentage {
 public:
  static constexpr double kMaximum = 100;

  // Nothing when the text is not a rate.
  static std::optional<double> parse(const QString& text, const QLocale& locale = QLocale());
  // Whole rates without decimals (15), others with two (17.50), in the locale's digits.
  static QString format(double percentage, const QLocale& locale = QLocale());
};
