#pragma once

#include <optional>

#include <QLocale>
#include <QString>

// Amounts the user types into the order form (total, discount, advance, pair price, lab
// cost), read in the conventions of the language the user chose, as the till reads its
// amounts: "12,50" is twelve and a half in French. Stored texts are read by Money::parse.
class TypedAmount {
 public:
  // Nothing for a text that is not a finite number.
  static std::optional<double> parse(const QString& text);
  static std::optional<double> parse(const QString& text, const QLocale& locale);
  // 0 when the text does not read.
  static double orZero(const QString& text) { return parse(text).value_or(0); }
};
