#pragma once

#include <QString>

#include "calc_model.h"
#include "eye_rx.h"

// Spectacle prescriptions carried to the cornea as contact-lens powers.
class ContactLensModel : public CalcModel {
  Q_OBJECT

 public:
  enum class Eye { right, left };

  struct Result {
    Rx exact;
    Rx rounded;
    double sphericalEquivalent = 0;
    // From 0.75 D of rounded cylinder a toric lens is advised.
    bool toricAdvised = false;
  };

  using CalcModel::CalcModel;

  Value vertexDistance() const { return vertexDistance_; }
  const EyeRx& eye(Eye which) const { return which == Eye::right ? right_ : left_; }
  void setVertexDistance(Value value) { assign(vertexDistance_, value); }
  void setEye(Eye which, const EyeRx& rx) { assign(which == Eye::right ? right_ : left_, rx); }

  std::optional<Result> result(Eye which) const;
  std::optional<QString> copyText() const;

 private:
  Value vertexDistance_ = 12.0;
  EyeRx right_{-4.5, -1.25, 180.0};
  EyeRx left_{-5.0, -0.5, 10.0};
};
