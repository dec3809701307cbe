#pragma once

#include <QString>

#include "calc_model.h"
#include "eye_rx.h"
#include "math/optics_records.h"

// The prism a decentred sphero-cylinder induces, by Prentice's rule in matrix form.
class PrenticeModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    Rx rx;
    PrismComponents prism;
    ResultantPrism resultant;
    // The powers along the horizontal and the vertical meridian.
    double power180 = 0;
    double power90 = 0;
    // The spherical equivalent is not negative: the plus-lens tip applies.
    bool plusLens = false;
  };

  using CalcModel::CalcModel;

  bool rightEye() const { return rightEye_; }
  const EyeRx& prescription() const { return rx_; }
  Value horizontalMm() const { return horizontalMm_; }
  Value verticalMm() const { return verticalMm_; }
  // Where the optical centre was moved.
  bool movedIn() const { return movedIn_; }
  bool movedUp() const { return movedUp_; }
  void setRightEye(bool right) { assign(rightEye_, right); }
  void setPrescription(const EyeRx& rx) { assign(rx_, rx); }
  void setHorizontalMm(Value value) { assign(horizontalMm_, value); }
  void setVerticalMm(Value value) { assign(verticalMm_, value); }
  void setMovedIn(bool in) { assign(movedIn_, in); }
  void setMovedUp(bool up) { assign(movedUp_, up); }

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

 private:
  bool rightEye_ = true;
  EyeRx rx_{4.0, 0.0, 180.0};
  Value horizontalMm_ = 5.0;
  Value verticalMm_ = 0.0;
  bool movedIn_ = false;
  bool movedUp_ = true;
};
