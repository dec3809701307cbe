#pragma once

#include <QString>
#include <vector>

#include "calc_model.h"

// The accommodation a working distance asks for, and the reading power that supplies it.
class WorkingDistanceModel : public CalcModel {
  Q_OBJECT

 public:
  struct Task {
    double distanceCm = 0;
    const char* labelKey = nullptr;
  };

  struct Result {
    double distanceCm = 0;
    // The accommodation demand, 100 / W.
    double demand = 0;
    double addition = 0;
    double readingPower = 0;
  };

  static const std::vector<Task>& tasks();

  using CalcModel::CalcModel;

  // True: the distance is typed; false: the dioptres are.
  bool byDistance() const { return byDistance_; }
  Value distanceCm() const { return distanceCm_; }
  Value dioptres() const { return dioptres_; }
  Value distanceSphere() const { return distanceSphere_; }
  Value amplitude() const { return amplitude_; }
  // Carries the value over into the new mode's field, in one change.
  void setByDistance(bool byDistance);
  void setDistanceCm(Value value) { assign(distanceCm_, value); }
  void setDioptres(Value value) { assign(dioptres_, value); }
  void setDistanceSphere(Value value) { assign(distanceSphere_, value); }
  void setAmplitude(Value value) { assign(amplitude_, value); }

  // The working distance in either mode; none without a positive value.
  Value workingDistance() const;
  std::optional<Result> result() const;
  // The task row nearest the working distance, the earlier one on a tie.
  std::optional<std::size_t> nearestTask() const;
  std::optional<QString> copyText() const;

 private:
  bool byDistance_ = true;
  Value distanceCm_ = 40.0;
  Value dioptres_ = 2.5;
  Value distanceSphere_ = 0.0;
  Value amplitude_;
};
