#pragma once

#include <QString>

#include "calc_model.h"

// The spherical equivalent of a sphero-cylinder and whether it stands in well for it.
class SphericalEquivalentModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    double sphericalEquivalent = 0;
    double axisMeridian = 0;
    double perpendicularMeridian = 0;
    // Up to 0.75 D of cylinder a sphere of the equivalent serves.
    bool equivalentServes = false;
  };

  using CalcModel::CalcModel;

  Value sph() const { return sph_; }
  Value cyl() const { return cyl_; }
  void setSph(Value value) { assign(sph_, value); }
  void setCyl(Value value) { assign(cyl_, value); }

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

 private:
  Value sph_ = -2.0;
  Value cyl_ = -1.5;
};
