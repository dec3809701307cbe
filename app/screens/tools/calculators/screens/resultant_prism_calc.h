#pragma once

#include "calc_screen.h"
#include "models/resultant_prism_model.h"

class PrismCompass;

// Horizontal and vertical prism compounded into one, or one split into its components,
// with the base direction on a compass.
class ResultantPrismCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit ResultantPrismCalc(CalcScope& scope, QWidget* parent = nullptr);
  ResultantPrismModel& model() { return model_; }
  PrismCompass* compass() const { return compass_; }

 protected:
  void refresh() override;

 private:
  QList<QWidget*> componentTiles(const ResultantPrismModel::Result& result) const;

  ResultantPrismModel model_;
  Segmented* mode_;
  Segmented* eye_;
  QWidget* combineInputs_;
  QWidget* splitInputs_;
  NumField* horizontal_;
  Segmented* baseIn_;
  NumField* vertical_;
  Segmented* baseUp_;
  NumField* amount_;
  NumField* angle_;
  PrismCompass* compass_;
  QWidget* compassCard_;
};
