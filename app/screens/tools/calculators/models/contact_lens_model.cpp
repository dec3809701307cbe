/*
 * Converts each eye's spectacle prescription separately, using the shared vertex distance. An eye
 * without a result is left out of the copied text, which is empty only when both eyes lack one.
 */
#include "contact_lens_model.h"

#include <QStringList>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<ContactLensModel::Result> ContactLensModel::result(Eye which) const {
  const std::optional<Rx> spectacle = eye(which).rx();
  if (!vertexDistance_ || !spectacle) {
    return std::nullopt;
  }
  const std::optional<Rx> exact = ZoduzaMath::contactLensFromSpectacle(*spectacle, *vertexDistance_);
  if (!exact) {
    return std::nullopt;
  }
  const Rx rounded = exact->rounded();
  // The spherical equivalent comes from the exact powers, so rounding of sphere and cylinder
  // doesn't add up in it. The limit sits just under 0.75 so that floating-point error can't
  // exclude a cylinder of 0.75.
  return Result{*exact, rounded, exact->sph + exact->cyl / 2, std::fabs(rounded.cyl) >= 0.749999999};
}

std::optional<QString> ContactLensModel::copyText() const {
  QStringList lines;
  for (const Eye which : {Eye::right, Eye::left}) {
    if (const std::optional<Result> r = result(which)) {
      const QString eyeText = which == Eye::right ? l10n::text("oc_od") : l10n::text("oc_os");
      lines << labelled(eyeText, rxText(r->rounded) + "  (SE " + fD(ZoduzaMath::roundTo(r->sphericalEquivalent)) + ")");
    }
  }
  if (lines.isEmpty()) {
    return std::nullopt;
  }
  return lines.join(QLatin1Char('\n'));
}
