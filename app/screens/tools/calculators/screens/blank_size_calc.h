#pragma once

#include "calc_screen.h"
#include "models/blank_size_model.h"

// The smallest uncut blank a frame needs, and the standard blank to order.
class BlankSizeCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit BlankSizeCalc(CalcScope& scope, QWidget* parent = nullptr);
  BlankSizeModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  QList<QWidget*> results(const BlankSizeModel::Result& result) const;

  BlankSizeModel model_;
  NumField* eyeSize_;
  NumField* bridge_;
  NumField* effectiveDiameter_;
  Segmented* mode_;
  NumField* pd_;
  NumField* rightPd_;
  NumField* leftPd_;
  NumField* allowance_;
};
