#pragma once

#include "calc_screen.h"
#include "models/decentration_model.h"

// How far to move the optical centre for a required prism, and which way.
class DecentrationCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit DecentrationCalc(CalcScope& scope, QWidget* parent = nullptr);
  DecentrationModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  DecentrationModel model_;
  NumField* prism_;
  NumField* power_;
  Segmented* base_;
};
