#pragma once

#include "calc_screen.h"
#include "models/lens_position_model.h"

// The effective power of a lens moved along the line of sight, and its compensation.
class LensPositionCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit LensPositionCalc(CalcScope& scope, QWidget* parent = nullptr);
  LensPositionModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  LensPositionModel model_;
  NumField* power_;
  NumField* movement_;
  Segmented* direction_;
};
