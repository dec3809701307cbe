#pragma once

#include <optional>

#include <QLocale>
#include <QString>
#include <QtGlobal>

// Amounts of money as the user types them and as the input fields show them, in whole
// minor units (hundredths), the one form in which the program computes with money.
class TypedMoney {
 public:
  // The largest amount an amount field takes: 999,999,999.99.
  static constexpr qint64 kMostMinorUnits = 99'999'999'999;

  // The amount typed, in the conventions of the user's language (its digits, separators
  // and groups of three) or as plain digits with a dot; Arabic-Indic digits count as
  // digits. Nothing for anything else: text that is not an amount, an amount with more
  // than two decimals, one beyond kMostMinorUnits either way, or one whose separators
  // could be read two ways ("1500,50" in English).
  static std::optional<qint64> read(const QString& text);
  static std::optional<qint64> read(const QString& text, const QLocale& locale);

  // The amount as a field shows it for editing, which read() takes back unchanged: ASCII
  // digits without groups, the language's decimal separator, two decimals unless whole.
  static QString fieldText(qint64 minorUnits);
  static QString fieldText(qint64 minorUnits, const QLocale& locale);
  // A stored amount in currency units as a field shows it for editing, to the minor unit
  // (41.75 stays 41.75); empty when it is no amount a field takes.
  static QString fieldTextOfUnits(double units);

  // The amount in currency units; exact for every amount a field takes.
  static double units(qint64 minorUnits) { return static_cast<double>(minorUnits) / 100.0; }
  // An amount in currency units (a stored or computed one) in minor units, halves away
  // from zero; nothing when it is not finite or beyond kMostMinorUnits either way.
  static std::optional<qint64> fromUnits(double units);
};
