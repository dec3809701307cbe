#pragma once

#include "calc_screen.h"
#include "models/near_add_model.h"

// A near addition from the age or a measured amplitude, with the table of usual
// additions by age and the age's band marked.
class NearAddCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit NearAddCalc(CalcScope& scope, QWidget* parent = nullptr);
  NearAddModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  QList<QWidget*> results(const NearAddModel::Result& result) const;
  QWidget* ageTable() const;

  NearAddModel model_;
  NumField* age_;
  NumField* workingDistance_;
  NumField* measured_;
};
