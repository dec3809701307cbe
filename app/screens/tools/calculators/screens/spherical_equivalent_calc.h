#pragma once

#include "calc_screen.h"
#include "models/spherical_equivalent_model.h"

// The spherical equivalent of a sphero-cylinder and whether a sphere of it serves.
class SphericalEquivalentCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit SphericalEquivalentCalc(CalcScope& scope, QWidget* parent = nullptr);
  SphericalEquivalentModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  SphericalEquivalentModel model_;
  NumField* sph_;
  NumField* cyl_;
};
