#pragma once

#include "calc_screen.h"
#include "models/magnifier_model.h"

class FieldSlot;

// A magnifier's magnification from its power or the power a magnification needs, and
// Kestenbaum's starting addition from the distance acuity.
class MagnifierCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit MagnifierCalc(CalcScope& scope, QWidget* parent = nullptr);
  MagnifierModel& model() { return model_; }
  FieldSlot* powerSlot() const { return power_; }

 protected:
  void refresh() override;

 private:
  void placePower();
  QList<QWidget*> results(const MagnifierModel::Result& result) const;

  MagnifierModel model_;
  Segmented* mode_;
  FieldSlot* power_;
  NumField* acuity_;
};
