#pragma once

#include "calc_screen.h"
#include "models/transposition_model.h"

class RxFields;

// Plus- to minus-cylinder form and back, with the spherical equivalent.
class TranspositionCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit TranspositionCalc(CalcScope& scope, QWidget* parent = nullptr);
  TranspositionModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  TranspositionModel model_;
  RxFields* fields_;
};
