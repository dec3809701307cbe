/*
 * Derives a base curve from sphere and cylinder on each call, and copyText() writes the rounded
 * curve of that same result.
 */
#include "base_curve_model.h"

#include <QStringList>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<BaseCurveModel::Result> BaseCurveModel::result() const {
  if (!sph_ || !cyl_) {
    return std::nullopt;
  }
  const double se = *sph_ + *cyl_ / 2;
  const bool plusRule = se >= 0;
  // -4.00 / -1.00 has an SE of -4.5, so the curve is -2.25 + 6 = 3.75, rounded to 4.0. The
  // flatness test uses the unrounded curve.
  const double baseCurve = plusRule ? se + 6 : se / 2 + 6;
  return Result{se, baseCurve, ZoduzaMath::roundTo(baseCurve, 0.5), plusRule, baseCurve < 0.5};
}

std::optional<QString> BaseCurveModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_se"), fD(r->sphericalEquivalent) + " D"),
                     labelled(l10n::text("oc_base_curve"), fD(r->rounded) + " D")}
      .join(QLatin1Char('\n'));
}
