#pragma once

#include <QString>
#include <QStringList>

#include "calc_model.h"
#include "eye_rx.h"
#include "math/optics_records.h"

// Two obliquely crossed sphero-cylinders combined through their power vectors.
class CrossedCylModel : public CalcModel {
  Q_OBJECT

 public:
  enum class Lens { a, b };

  struct Result {
    Rx a;
    Rx b;
    Rx exact;
    // Sphere and cylinder to 0.25 D, the axis as computed.
    Rx rounded;
    Rx plusCylinder;
    double roundedSphericalEquivalent = 0;
  };

  using CalcModel::CalcModel;

  const EyeRx& lens(Lens which) const { return which == Lens::a ? a_ : b_; }
  void setLens(Lens which, const EyeRx& rx) { assign(which == Lens::a ? a_ : b_, rx); }

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

  // The table cells M, J0 and J45 of a prescription's power vector.
  static QStringList vectorCells(const Rx& rx);
  // Three decimals, U+2212 for negatives, "0.000" below half a unit.
  static QString vectorCell(double x);

 private:
  EyeRx a_{1.0, -1.0, 90.0};
  EyeRx b_{-0.5, -1.0, 45.0};
};
