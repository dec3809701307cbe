/*
 * Averages the two principal powers of a lens into one sphere and reports both powers beside it.
 */
#include "spherical_equivalent_model.h"

#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<SphericalEquivalentModel::Result> SphericalEquivalentModel::result() const {
  if (!sph_ || !cyl_) {
    return std::nullopt;
  }
  // -2.00 -1.50 gives -2.75, between -2.00 and -3.50. The tiny excess over 0.75 absorbs
  // floating-point error.
  return Result{*sph_ + *cyl_ / 2, *sph_, *sph_ + *cyl_, std::fabs(*cyl_) <= 0.750000001};
}

std::optional<QString> SphericalEquivalentModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return labelled(l10n::text("oc_se"), fD(ZoduzaMath::roundTo(r->sphericalEquivalent)) + " D (" +
                                           fD(r->sphericalEquivalent) + ")");
}
