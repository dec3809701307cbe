/*
 * Combines two lenses into one and prepares the result for display and copying. Both lenses must
 * yield a prescription, otherwise there is no result. Rounding happens only after the combination,
 * and vectorCells() separately formats the power vector of whatever prescription it is given.
 */
#include "crossed_cyl_model.h"

#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<CrossedCylModel::Result> CrossedCylModel::result() const {
  const std::optional<Rx> a = a_.rx();
  const std::optional<Rx> b = b_.rx();
  if (!a || !b) {
    return std::nullopt;
  }
  const Rx exact = ZoduzaMath::combineRx(*a, *b);
  const Rx rounded{ZoduzaMath::roundTo(exact.sph), ZoduzaMath::roundTo(exact.cyl), exact.axis};
  return Result{*a,
                *b,
                exact,
                rounded,
                ZoduzaMath::toPlusCyl(rounded),
                ZoduzaMath::roundTo(exact.sph + exact.cyl / 2)};
}

std::optional<QString> CrossedCylModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_lens_a"), rxText(r->a)), labelled(l10n::text("oc_lens_b"), rxText(r->b)),
                     labelled(l10n::text("oc_combined"), rxText(r->rounded))}
      .join(QLatin1Char('\n'));
}

QStringList CrossedCylModel::vectorCells(const Rx& rx) {
  const PowerVector vector = ZoduzaMath::toVector(rx);
  return {vectorCell(vector.m), vectorCell(vector.j0), vectorCell(vector.j45)};
}

QString CrossedCylModel::vectorCell(double x) {
  // Without this, -0.0004 would be written as a zero with a minus sign.
  if (std::fabs(x) < 0.0005) {
    return QStringLiteral("0.000");
  }
  const QString magnitude = fixed(std::fabs(x), 3);
  return x < 0 ? QChar(0x2212) + magnitude : magnitude;
}
