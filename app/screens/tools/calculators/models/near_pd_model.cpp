/*
 * Scales each eye's distance PD by the ratio of the working distance to the distance from the
 * eye's centre of rotation. Both input modes first fill a right and a left figure, so one
 * calculation serves them.
 */
#include "near_pd_model.h"

#include <QStringList>

#include "kit/calc_format.h"
#include "l10n/localizer.h"

std::optional<NearPdModel::Result> NearPdModel::result() const {
  // Only the active mode's fields must be filled.
  const bool pdsGiven = monocular_ ? (rightPd_ && leftPd_) : distancePd_.has_value();
  if (!workingDistance_ || *workingDistance_ <= 0 || !rotation_ || !pdsGiven) {
    return std::nullopt;
  }
  Result r;
  r.rightPd = monocular_ ? *rightPd_ : *distancePd_ / 2;
  r.leftPd = monocular_ ? *leftPd_ : *distancePd_ / 2;
  // Centimetres become millimetres to match the rotation distance: 400 / 427 turns a PD of 64 into
  // 59.95 mm, an inset of 2.02 mm per eye.
  const double w = 10 * *workingDistance_;
  const double ratio = w / (w + *rotation_);
  r.rightNear = r.rightPd * ratio;
  r.leftNear = r.leftPd * ratio;
  r.nearPd = r.rightNear + r.leftNear;
  r.difference = (r.rightPd + r.leftPd) - r.nearPd;
  r.inset = r.difference / 2;
  return r;
}

std::optional<QString> NearPdModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_distance_pd"), fMm(r->rightPd + r->leftPd)),
                     labelled(l10n::text("oc_near_pd") + " (" + fixed(*workingDistance_, 0) + " cm)", fMm(r->nearPd)),
                     labelled(l10n::text("oc_od"), fMm(r->rightNear)) + " · " +
                         labelled(l10n::text("oc_os"), fMm(r->leftNear))}
      .join(QLatin1Char('\n'));
}
