/*
 * Turns a required prism and a lens power into a distance and a direction for the optical centre.
 * The signed millimetres from ZoduzaMath are split: the size becomes the decentration, and the
 * sign decides between the chosen base and its opposite.
 */
#include "decentration_model.h"

#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<DecentrationModel::Result> DecentrationModel::result() const {
  if (!prism_ || !power_) {
    return std::nullopt;
  }
  const std::optional<double> mm = ZoduzaMath::decentrationForPrism(*prism_, *power_);
  if (!mm) {
    return std::nullopt;
  }
  const double decentration = std::fabs(*mm);
  // 2 prism dioptres base in on +4.00 gives 10 * 2 / 4 = 5 mm in; on -4.00 it gives -5, so 5 mm
  // out. Exactly 5 mm doesn't count as large.
  return Result{decentration, *mm >= 0 ? base_ : opposite(base_), *power_ > 0, decentration > 5};
}

bool DecentrationModel::isPlano() const {
  // With both inputs present, result() is empty only when decentrationForPrism() gives no
  // distance.
  return prism_ && power_ && !result();
}

QString DecentrationModel::moveText(Base move) {
  const auto way = [move] {
    switch (move) {
      case Base::inward:
        return l10n::text("oc_move_in");
      case Base::outward:
        return l10n::text("oc_move_out");
      case Base::up:
        return l10n::text("oc_move_up");
      case Base::down:
        return l10n::text("oc_move_down");
    }
    return QString();
  }();
  return l10n::text("oc_move_oc", QStringList{way});
}

std::optional<QString> DecentrationModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return labelled(l10n::text("oc_decentration"), fMm(r->decentration) + " — " + moveText(r->move));
}

DecentrationModel::Base DecentrationModel::opposite(Base base) {
  switch (base) {
    case Base::inward:
      return Base::outward;
    case Base::outward:
      return Base::inward;
    case Base::up:
      return Base::down;
    case Base::down:
      return Base::up;
  }
  return base;
}
