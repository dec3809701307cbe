#pragma once

#include <QString>

#include "calc_model.h"

// Magnifier power and magnification (nominal F / 4, trade F / 4 + 1), and Kestenbaum's
// starting addition from the distance acuity.
class MagnifierModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    double power = 0;
    double nominal = 0;
    double trade = 0;
    double focalCm = 0;
    // x / 6 for an acuity of 6/x; none without one.
    std::optional<double> kestenbaum;
  };

  // "3.0×" for a whole magnification, "2.75×" otherwise.
  static QString _x(double magnification);

  using CalcModel::CalcModel;

  // True: the power is typed; false: the magnification is.
  bool powerToMagnification() const { return powerToMagnification_; }
  Value power() const { return power_; }
  Value magnification() const { return magnification_; }
  Value acuityDenominator() const { return acuityDenominator_; }
  // Carries the value over into the new mode's field, in one change.
  void setPowerToMagnification(bool powerToMagnification);
  void setPower(Value value) { assign(power_, value); }
  void setMagnification(Value value) { assign(magnification_, value); }
  void setAcuityDenominator(Value value) { assign(acuityDenominator_, value); }

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

 private:
  bool powerToMagnification_ = true;
  Value power_ = 12.0;
  Value magnification_ = 3.0;
  Value acuityDenominator_;
};
