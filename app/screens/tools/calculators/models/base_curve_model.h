#pragma once

#include <QString>

#include "calc_model.h"

// A front base curve from the spherical equivalent: SE + 6 for plus lenses, SE / 2 + 6
// for minus lenses, shown to the nearest half dioptre.
class BaseCurveModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    double sphericalEquivalent = 0;
    double baseCurve = 0;
    double rounded = 0;
    bool plusRule = false;
    // Below 0.5 D the curve is too flat to make.
    bool tooFlat = false;
  };

  using CalcModel::CalcModel;

  Value sph() const { return sph_; }
  Value cyl() const { return cyl_; }
  void setSph(Value value) { assign(sph_, value); }
  void setCyl(Value value) { assign(cyl_, value); }

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

 private:
  Value sph_ = -4.0;
  Value cyl_ = -1.0;
};
