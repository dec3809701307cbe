/*
 * Fills the same pair, components and resultant, from whichever side was typed, and computes the
 * other side with ZoduzaMath. The compass and the copied text therefore need not know the mode.
 * The eye is passed along in both directions.
 */
#include "resultant_prism_model.h"

#include <QStringList>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"
#include "prism_base.h"

namespace {

// Must match the limit in prism_base; a lower one would let directionText list the "no prism"
// wording as a direction.
constexpr double kNoPrism = 0.005;

}  // namespace

std::optional<ResultantPrismModel::Result> ResultantPrismModel::result() const {
  if (combining_) {
    if (!horizontal_ || !vertical_) {
      return std::nullopt;
    }
    // The typed amounts are signed here by their base: 3 base out becomes -3.
    const PrismComponents components{baseIn_ ? *horizontal_ : -*horizontal_, baseUp_ ? *vertical_ : -*vertical_};
    return Result{components, ZoduzaMath::combinePrism(components, rightEye_)};
  }
  if (!amount_ || !angle_) {
    return std::nullopt;
  }
  // fmod keeps the sign of its first argument, hence the correction below: 390 becomes 30, and -30
  // becomes 330.
  double angle = std::fmod(*angle_, 360.0);
  if (angle < 0) {
    angle += 360;
  }
  const ResultantPrism resultant{*amount_, angle};
  return Result{ZoduzaMath::splitPrism(resultant, rightEye_), resultant};
}

QString ResultantPrismModel::directionText(const PrismComponents& components) {
  QStringList parts;
  if (std::fabs(components.vertical) >= kNoPrism) {
    parts.append(prism_base::upDown(components.vertical));
  }
  if (std::fabs(components.horizontal) >= kNoPrism) {
    parts.append(prism_base::inOut(components.horizontal));
  }
  // Empty when neither component reaches the limit.
  return parts.join(QStringLiteral(" + "));
}

std::optional<double> ResultantPrismModel::compassAngle() const {
  const std::optional<Result> r = result();
  // A prism this small has no meaningful direction, even though the result still carries an angle.
  if (!r || r->resultant.amount < kNoPrism) {
    return std::nullopt;
  }
  return r->resultant.angle;
}

std::optional<QString> ResultantPrismModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  const PrismComponents& c = r->components;
  return QStringList{labelled(l10n::text("oc_resultant"), fPrism(r->resultant.amount) + " @ " +
                                                              fixed(r->resultant.angle, 1) + "° (" +
                                                              prism_base::eyeText(rightEye_) + ")"),
                     labelled(l10n::text("oc_h_prism"), fPrism(c.horizontal) + " " + prism_base::inOut(c.horizontal)),
                     labelled(l10n::text("oc_v_prism"), fPrism(c.vertical) + " " + prism_base::upDown(c.vertical))}
      .join(QLatin1Char('\n'));
}
