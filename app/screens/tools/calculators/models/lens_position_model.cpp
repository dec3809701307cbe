/*
 * Computes two powers from one signed displacement: what the lens amounts to once moved, and what
 * should replace it there. An empty input and an impossible position both leave the result empty;
 * isInvalidCombination tells them apart.
 */
#include "lens_position_model.h"

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<LensPositionModel::Result> LensPositionModel::result() const {
  if (!power_ || !movement_) {
    return std::nullopt;
  }
  const double mm = away_ ? *movement_ : -*movement_;
  const std::optional<double> effective = ZoduzaMath::effectivePowerAfterMove(*power_, mm);
  // This call takes metres and the opposite sign: 10 mm away passes 10 above but -0.01 here.
  const std::optional<double> compensating = ZoduzaMath::effectivePower(*power_, -mm / 1000);
  if (!effective || !compensating) {
    return std::nullopt;
  }
  return Result{*effective, *compensating, *effective - *power_};
}

bool LensPositionModel::isInvalidCombination() const {
  return power_ && movement_ && !result();
}

std::optional<QString> LensPositionModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_lens_power"), fD(*power_) + " D"),
                     labelled(l10n::text("oc_effective_power"), fD(r->effective) + " D"),
                     labelled(l10n::text("oc_compensate_power"), fD(r->compensating) + " D")}
      .join(QLatin1Char('\n'));
}
