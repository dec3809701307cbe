/*
 * Chooses translated wording from the sign of a prism component, after ruling out amounts too
 * small to name.
 */
#include "prism_base.h"

#include <cmath>

#include "l10n/localizer.h"

namespace prism_base {

namespace {

// Tests the magnitude, so -0.004 reads as no prism instead of base out or base down.
bool isNone(double x) {
  return std::fabs(x) < 0.005;
}

}  // namespace

QString inOut(double horizontal) {
  if (isNone(horizontal)) {
    return l10n::text("oc_no_prism");
  }
  return horizontal > 0 ? l10n::text("oc_base_in") : l10n::text("oc_base_out");
}

QString upDown(double vertical) {
  if (isNone(vertical)) {
    return l10n::text("oc_no_prism");
  }
  return vertical > 0 ? l10n::text("oc_base_up") : l10n::text("oc_base_down");
}

QString eyeText(bool rightEye) {
  return rightEye ? l10n::text("oc_od") : l10n::text("oc_os");
}

}  // namespace prism_base
