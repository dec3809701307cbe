#pragma once

#include <optional>

#include <QLocale>
#include <QString>

// A number pattern such as "#,##0.00" in one locale's separators and digits: thousands
// grouped by three, between `minDecimals` and `maxDecimals` digits after the decimal
// separator, halves rounded away from zero on the exact binary value, "-" (the locale's
// minus) before a negative number that does not round to zero.
class NumberPattern {
 public:
  NumberPattern(QLocale locale, int minDecimals, int maxDecimals);

  const QLocale& locale() const { return locale_; }

  QString format(double value) const;

  // Reads a typed amount: first as written in this locale (its digits, separators and
  // groups of three: "1.234,50" in German), else as plain digits with a dot and "," only
  // between groups of three ("1,250.75", "12.50", "1e3", not "1500,50"); Arabic-Indic and
  // other decimal digits count as their ASCII digits, blanks around and direction marks
  // anywhere are ignored.
  // Nothing for anything else, and for a number too large to be finite.
  std::optional<double> parse(const QString& text) const;
  // Reads a number that is never grouped, such as a percentage, by the same rules without
  // groups: a group separator refuses it, so "0,050" is nothing in English rather than 50,
  // and 0.05 in French.
  std::optional<double> parseUngrouped(const QString& text) const;

 private:
  enum class Groups { allowed, refused };

  QString groupedDigits(const QString& digits) const;
  std::optional<double> parse(const QString& text, Groups grouping) const;
  std::optional<double> parseLocal(const QString& text, Groups grouping) const;

  QLocale locale_;
  int minDecimals_;
  int maxDecimals_;
};
