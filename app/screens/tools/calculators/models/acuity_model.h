#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "calc_model.h"
#include "kit/num_field_rules.h"
#include "math/optics_records.h"

// A visual acuity typed in one notation and shown in all, with its WHO category and the
// nearest line of a 6 m chart.
class AcuityModel : public CalcModel {
  Q_OBJECT

 public:
  // The chart lines of the reference table, as 6/x denominators.
  static const std::vector<double>& chartLines();
  // One table row per chart line: 6/x, 20/x, decimal and logMAR.
  static std::vector<QStringList> chartRows();
  // The value field's settings in a notation; "6/" or "20/" go before the number.
  static NumFieldRules fieldRules(AcuityNotation notation);
  static QString prefix(AcuityNotation notation);
  // An acuity written in a notation and read back, as the value field holds it.
  static double _valueIn(AcuityNotation notation, const Acuity& acuity);
  // Fixed-point without trailing zeros: 12.0 gives "12", 0.50 gives "0.5".
  static QString _trim(double x, int decimals = 2);
  // 20 x MAR to a whole number, halves away from zero: the 20/x denominator.
  static QString imperialDenominator(double mar);

  using CalcModel::CalcModel;

  AcuityNotation notation() const { return notation_; }
  Value value() const { return value_; }
  void setValue(Value value) { assign(value_, value); }
  // Rewrites the value in the new notation, even the current one; an empty or
  // impossible value leaves the new field empty.
  void _setNotation(AcuityNotation notation);

  std::optional<Acuity> acuity() const;
  // 0 without an acuity.
  int category() const;
  // The "oc_who_N" text of the category, translated.
  QString categoryText() const;
  std::optional<double> nearestLine() const;
  // The chart row of the nearest line, when it is one of the table's.
  std::optional<std::size_t> highlightRow() const;
  std::optional<QString> copyText() const;

 private:
  AcuityNotation notation_ = AcuityNotation::metric;
  Value value_ = 12.0;
};
