#pragma once

#include <QString>

#include "calc_model.h"

// The effective power of a lens moved along the line of sight, and the power that keeps
// its effect at the new place.
class LensPositionModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    double effective = 0;
    double compensating = 0;
    double change = 0;
  };

  using CalcModel::CalcModel;

  Value power() const { return power_; }
  Value movement() const { return movement_; }
  bool away() const { return away_; }
  void setPower(Value value) { assign(power_, value); }
  void setMovement(Value value) { assign(movement_, value); }
  void setAway(bool away) { assign(away_, away); }

  // None while an input is empty or when the lens would focus at the new place.
  std::optional<Result> result() const;
  // Both inputs given, but 1 - d·F vanishes: the combination cannot be computed.
  bool isInvalidCombination() const;
  std::optional<QString> copyText() const;

 private:
  Value power_ = 3.0;
  Value movement_ = 10.0;
  bool away_ = true;
};
