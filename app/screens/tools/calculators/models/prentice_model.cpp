/*
 * Signs the typed decentration by its direction, has ZoduzaMath turn it into horizontal and
 * vertical prism, and compounds those into one resultant. The lens powers along the two main
 * meridians are reported beside them.
 */
#include "prentice_model.h"

#include <cmath>
#include <numbers>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"
#include "prism_base.h"

namespace {

// The power of a sphero-cylinder along the meridian at the given angle.
double meridianPower(const Rx& rx, double meridian) {
  // The cylinder adds nothing along its axis and its full power at right angles: +2.00 -1.00 at
  // axis 180 gives 2 along 180 and 1 along 90.
  const double s = std::sin((meridian - rx.axis) * std::numbers::pi / 180);
  return rx.sph + rx.cyl * s * s;
}

}  // namespace

std::optional<PrenticeModel::Result> PrenticeModel::result() const {
  const std::optional<Rx> rx = rx_.rx();
  if (!rx || !horizontalMm_ || !verticalMm_) {
    return std::nullopt;
  }
  // In and up are positive for either eye; the eye itself is passed separately.
  const double dx = movedIn_ ? *horizontalMm_ : -*horizontalMm_;
  const double dy = movedUp_ ? *verticalMm_ : -*verticalMm_;
  const PrismComponents prism = ZoduzaMath::prismFromDecentration(*rx, rightEye_, dx, dy);
  // An equivalent of exactly zero, as in +1.00 -2.00, counts as a plus lens.
  return Result{*rx,
                prism,
                ZoduzaMath::combinePrism(prism, rightEye_),
                meridianPower(*rx, 180),
                meridianPower(*rx, 90),
                rx->sph + rx->cyl / 2 >= 0};
}

std::optional<QString> PrenticeModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{
      labelled(l10n::text("oc_lens"), rxText(r->rx) + " (" + prism_base::eyeText(rightEye_) + ")"),
      labelled(l10n::text("oc_h_prism"), fPrism(r->prism.horizontal) + " " + prism_base::inOut(r->prism.horizontal)),
      labelled(l10n::text("oc_v_prism"), fPrism(r->prism.vertical) + " " + prism_base::upDown(r->prism.vertical)),
      labelled(l10n::text("oc_resultant"), fPrism(r->resultant.amount) + " @ " + fixed(r->resultant.angle, 1) + "°")}
      .join(QLatin1Char('\n'));
}
