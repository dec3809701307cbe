#pragma once

#include <QString>

#include "calc_model.h"
#include "math/optics_records.h"

// Horizontal and vertical prism compounded into one, or one prism resolved into its
// components. Each mode keeps its own inputs.
class ResultantPrismModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    PrismComponents components;
    // In split mode the angle as entered, taken modulo 360.
    ResultantPrism resultant;
  };

  using CalcModel::CalcModel;

  bool combining() const { return combining_; }
  bool rightEye() const { return rightEye_; }
  Value horizontal() const { return horizontal_; }
  Value vertical() const { return vertical_; }
  bool baseIn() const { return baseIn_; }
  bool baseUp() const { return baseUp_; }
  Value amount() const { return amount_; }
  Value angle() const { return angle_; }
  void setCombining(bool combining) { assign(combining_, combining); }
  void setRightEye(bool right) { assign(rightEye_, right); }
  void setHorizontal(Value value) { assign(horizontal_, value); }
  void setVertical(Value value) { assign(vertical_, value); }
  void setBaseIn(bool in) { assign(baseIn_, in); }
  void setBaseUp(bool up) { assign(baseUp_, up); }
  void setAmount(Value value) { assign(amount_, value); }
  void setAngle(Value value) { assign(angle_, value); }

  std::optional<Result> result() const;
  // "base up + base in": the vertical, then the horizontal component, each when present.
  static QString directionText(const PrismComponents& components);
  // The angle the compass shows: none for no prism.
  std::optional<double> compassAngle() const;
  std::optional<QString> copyText() const;

 private:
  bool combining_ = true;
  bool rightEye_ = true;
  Value horizontal_ = 3.0;
  Value vertical_ = 2.0;
  bool baseIn_ = true;
  bool baseUp_ = true;
  Value amount_ = 4.0;
  Value angle_ = 30.0;
};
