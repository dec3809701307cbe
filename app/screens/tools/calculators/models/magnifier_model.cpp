/*
 * Reduces either typed quantity to a power in dioptres, at 4 D per unit of magnification, and
 * derives the other figures from that power alone. Because a mode switch converts the value with
 * the same factor, the result carries over.
 */
#include "magnifier_model.h"

#include <QStringList>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"

QString MagnifierModel::_x(double magnification) {
  // The comparison is exact, so a value a rounding error away from 3 is written with two decimals.
  const bool whole = magnification == std::floor(magnification);
  return fixed(magnification, whole ? 1 : 2) + QStringLiteral("×");
}

void MagnifierModel::setPowerToMagnification(bool powerToMagnification) {
  if (powerToMagnification == powerToMagnification_) {
    return;
  }
  // If the field being left is empty, the other field keeps its earlier value.
  if (powerToMagnification && magnification_) {
    power_ = *magnification_ * 4;
  }
  if (!powerToMagnification && power_) {
    magnification_ = *power_ / 4;
  }
  powerToMagnification_ = powerToMagnification;
  emit changed();
}

std::optional<MagnifierModel::Result> MagnifierModel::result() const {
  const Value power = powerToMagnification_ ? power_ : (magnification_ ? Value(*magnification_ * 4) : std::nullopt);
  if (!power || *power <= 0) {
    return std::nullopt;
  }
  // 12 D gives 3× nominal, 4× trade and a focal length of 8.33 cm.
  Result r{*power, *power / 4, *power / 4 + 1, 100 / *power, std::nullopt};
  // A missing acuity drops only this figure; 60 gives 10 D.
  if (acuityDenominator_ && *acuityDenominator_ > 0) {
    r.kestenbaum = *acuityDenominator_ / 6;
  }
  return r;
}

std::optional<QString> MagnifierModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  QStringList lines{labelled(l10n::text("oc_lens_power"), fD(r->power) + " D"),
                    labelled(l10n::text("oc_nominal_mag"), _x(r->nominal)),
                    labelled(l10n::text("oc_trade_mag"), _x(r->trade)),
                    labelled(l10n::text("oc_focal_length"), fixed(r->focalCm, 1) + " cm")};
  if (r->kestenbaum) {
    lines << labelled(l10n::text("oc_kestenbaum"), fD(*r->kestenbaum) + " D");
  }
  return lines.join(QLatin1Char('\n'));
}
