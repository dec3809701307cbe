#pragma once

#include <QString>

#include "calc_model.h"

// The pupillary distance at a near working distance, from the distance PD and the
// distance of the eye's centre of rotation behind the spectacle plane.
class NearPdModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    double rightPd = 0;
    double leftPd = 0;
    double rightNear = 0;
    double leftNear = 0;
    double nearPd = 0;
    // Distance PD minus near PD; each eye is inset by half of it.
    double difference = 0;
    double inset = 0;
  };

  using CalcModel::CalcModel;

  bool monocular() const { return monocular_; }
  Value distancePd() const { return distancePd_; }
  Value rightPd() const { return rightPd_; }
  Value leftPd() const { return leftPd_; }
  Value workingDistance() const { return workingDistance_; }
  Value rotation() const { return rotation_; }
  void setMonocular(bool monocular) { assign(monocular_, monocular); }
  void setDistancePd(Value value) { assign(distancePd_, value); }
  void setRightPd(Value value) { assign(rightPd_, value); }
  void setLeftPd(Value value) { assign(leftPd_, value); }
  // In centimetres.
  void setWorkingDistance(Value value) { assign(workingDistance_, value); }
  // In millimetres.
  void setRotation(Value value) { assign(rotation_, value); }

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

 private:
  bool monocular_ = false;
  Value distancePd_ = 64.0;
  Value rightPd_ = 32.0;
  Value leftPd_ = 32.0;
  Value workingDistance_ = 40.0;
  Value rotation_ = 27.0;
};
