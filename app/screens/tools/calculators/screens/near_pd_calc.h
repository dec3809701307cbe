#pragma once

#include "calc_screen.h"
#include "models/near_pd_model.h"

// The near pupillary distance at a working distance, with the inset of each eye.
class NearPdCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit NearPdCalc(CalcScope& scope, QWidget* parent = nullptr);
  NearPdModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  QList<QWidget*> results(const NearPdModel::Result& result) const;

  NearPdModel model_;
  Segmented* mode_;
  NumField* rightPd_;
  NumField* leftPd_;
  QWidget* monocularRow_;
  NumField* distancePd_;
  NumField* workingDistance_;
  NumField* rotation_;
};
