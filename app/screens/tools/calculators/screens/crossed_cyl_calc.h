/*
 * Declares a calculator screen that owns its model and keeps pointers to the two prescription
 * inputs that edit it.
 */
#pragma once

#include "calc_screen.h"
#include "models/crossed_cyl_model.h"

class RxFields;

// Two obliquely crossed sphero-cylinders combined, with their power vectors.
class CrossedCylCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit CrossedCylCalc(CalcScope& scope, QWidget* parent = nullptr);
  CrossedCylModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  QWidget* vectorTable(const CrossedCylModel::Result& result) const;

  // Must stay above a_ and b_: members initialise in declaration order, and both are built from
  // the model's lenses.
  CrossedCylModel model_;
  RxFields* a_;
  RxFields* b_;
};
