/*
 * Works out the accommodation demand and the reading power for a working distance entered in
 * centimetres or in dioptres. workingDistance() hides which of the two fields is in use, and
 * result() and nearestTask() start from it. Only setByDistance() writes one field from the other,
 * so between switches the unused field can be out of step.
 */
#include "working_distance_model.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

const std::vector<WorkingDistanceModel::Task>& WorkingDistanceModel::tasks() {
  static const std::vector<Task> table{{25, "oc_task_fine"},   {33, "oc_task_close"},    {40, "oc_task_reading"},
                                       {50, "oc_task_tablet"}, {67, "oc_task_computer"}, {100, "oc_task_music"}};
  return table;
}

void WorkingDistanceModel::setByDistance(bool byDistance) {
  if (byDistance == byDistance_) {
    return;
  }
  // The fields are written directly and the signal is sent once at the end, so listeners see value
  // and mode change together. An empty or non-positive source leaves the target field as it was.
  if (byDistance && dioptres_ && *dioptres_ > 0) {
    distanceCm_ = fixed(ZoduzaMath::cmFromDioptres(*dioptres_), 1).toDouble();
  }
  if (!byDistance && distanceCm_ && *distanceCm_ > 0) {
    dioptres_ = ZoduzaMath::roundTo(100 / *distanceCm_);
  }
  byDistance_ = byDistance;
  emit changed();
}

WorkingDistanceModel::Value WorkingDistanceModel::workingDistance() const {
  if (byDistance_) {
    return distanceCm_;
  }
  if (dioptres_ && *dioptres_ > 0) {
    return ZoduzaMath::cmFromDioptres(*dioptres_);
  }
  return std::nullopt;
}

std::optional<WorkingDistanceModel::Result> WorkingDistanceModel::result() const {
  const Value distance = workingDistance();
  // A typed distance arrives here as entered, so zero has to be refused before it divides 100.
  if (!distance || *distance <= 0 || !distanceSphere_) {
    return std::nullopt;
  }
  const double demand = 100 / *distance;
  // Half the amplitude counts as usable, and an empty amplitude as 0. At 40 cm the demand is 2.5
  // D; an amplitude of 3 covers 1.5, leaving an addition of 1.0. Ample accommodation gives 0, not
  // a negative addition.
  const double addition = std::max(0.0, demand - amplitude_.value_or(0) / 2);
  return Result{*distance, demand, addition, *distanceSphere_ + addition};
}

std::optional<std::size_t> WorkingDistanceModel::nearestTask() const {
  const Value distance = workingDistance();
  if (!distance) {
    return std::nullopt;
  }
  const auto& table = tasks();
  // min_element keeps the first of equals, so the table order settles ties: 45 cm is 5 away from
  // both 40 and 50 and gives index 2, the 40 cm row.
  const auto nearest = std::min_element(table.begin(), table.end(), [&](const Task& a, const Task& b) {
    return std::fabs(a.distanceCm - *distance) < std::fabs(b.distanceCm - *distance);
  });
  return static_cast<std::size_t>(nearest - table.begin());
}

std::optional<QString> WorkingDistanceModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_working_distance"),
                              fixed(r->distanceCm, 1) + " cm = " + fixed(r->demand, 2) + " D"),
                     labelled(l10n::text("oc_reading_power"), fD(ZoduzaMath::roundTo(r->readingPower)) + " D")}
      .join(QLatin1Char('\n'));
}
