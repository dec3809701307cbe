#pragma once

#include "calc_screen.h"
#include "models/working_distance_model.h"

class FieldSlot;

// The accommodation a working distance asks for and the reading power that supplies it,
// typed as a distance or as dioptres, beside the distances of common tasks.
class WorkingDistanceCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit WorkingDistanceCalc(CalcScope& scope, QWidget* parent = nullptr);
  WorkingDistanceModel& model() { return model_; }
  FieldSlot* distanceSlot() const { return distance_; }

 protected:
  void refresh() override;

 private:
  void placeDistance();
  QList<QWidget*> results(const WorkingDistanceModel::Result& result) const;
  QWidget* taskTable() const;

  WorkingDistanceModel model_;
  Segmented* mode_;
  FieldSlot* distance_;
  NumField* sphere_;
  NumField* amplitude_;
};
