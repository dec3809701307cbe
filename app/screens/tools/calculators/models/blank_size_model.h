#pragma once

#include <QString>

#include "calc_model.h"

// The smallest uncut blank a frame needs, per eye, and the standard blank to order.
class BlankSizeModel : public CalcModel {
  Q_OBJECT

 public:
  struct Eye {
    // Positive: the optical centre moves in.
    double decentration = 0;
    double minimumBlank = 0;
    // None when even the largest standard blank is too small.
    std::optional<int> standardBlank;
  };

  struct Result {
    double framePd = 0;
    Eye right;
    Eye left;
  };

  using CalcModel::CalcModel;

  Value eyeSize() const { return eyeSize_; }
  Value bridge() const { return bridge_; }
  Value effectiveDiameter() const { return effectiveDiameter_; }
  Value pd() const { return pd_; }
  Value rightPd() const { return rightPd_; }
  Value leftPd() const { return leftPd_; }
  Value allowance() const { return allowance_; }
  bool monocular() const { return monocular_; }
  void setEyeSize(Value value) { assign(eyeSize_, value); }
  void setBridge(Value value) { assign(bridge_, value); }
  void setEffectiveDiameter(Value value) { assign(effectiveDiameter_, value); }
  void setPd(Value value) { assign(pd_, value); }
  void setRightPd(Value value) { assign(rightPd_, value); }
  void setLeftPd(Value value) { assign(leftPd_, value); }
  void setAllowance(Value value) { assign(allowance_, value); }
  void setMonocular(bool monocular) { assign(monocular_, monocular); }

  // In binocular mode both eyes share one decentration.
  std::optional<Result> result() const;
  // "3.0 mm in", "2.0 mm out" (the length marked as a left-to-right run), or "0.0 mm"
  // below 0.05 mm.
  static QString _dec(double mm);
  std::optional<QString> copyText() const;

 private:
  Eye eyeFor(double decentration) const;

  Value eyeSize_ = 52.0;
  Value bridge_ = 18.0;
  Value effectiveDiameter_ = 56.0;
  Value pd_ = 64.0;
  Value rightPd_ = 32.0;
  Value leftPd_ = 32.0;
  Value allowance_ = 2.0;
  bool monocular_ = false;
};
