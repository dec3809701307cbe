#pragma once

#include "calc_screen.h"
#include "models/base_curve_model.h"

// A front base curve suggested from the spherical equivalent.
class BaseCurveCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit BaseCurveCalc(CalcScope& scope, QWidget* parent = nullptr);
  BaseCurveModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  BaseCurveModel model_;
  NumField* sph_;
  NumField* cyl_;
};
