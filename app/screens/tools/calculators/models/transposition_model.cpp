/*
 * Turns one entered prescription into its transposed form and spherical equivalent, and joins the
 * three as lines of text for copying. result() computes afresh on each call and copyText() builds
 * on it, so both are empty while the prescription yields no Rx.
 */
#include "transposition_model.h"

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<TranspositionModel::Result> TranspositionModel::result() const {
  const std::optional<Rx> original = rx_.rx();
  if (!original) {
    return std::nullopt;
  }
  // For −2.00 +1.00 the equivalent is −2 + 1 / 2 = −1.50; it stays unrounded until copyText().
  return Result{*original, ZoduzaMath::transpose(*original), original->sph + original->cyl / 2};
}

std::optional<QString> TranspositionModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_original"), rxText(r->original)),
                     labelled(l10n::text("oc_transposed"), rxText(r->transposed)),
                     labelled(l10n::text("oc_se"), fD(ZoduzaMath::roundTo(r->sphericalEquivalent)) + " D")}
      .join(QLatin1Char('\n'));
}

const char* TranspositionModel::formKey(const Rx& rx) {
  if (rx.isSpherical()) {
    return nullptr;
  }
  return rx.cyl >= 0 ? "oc_plus_cyl_form" : "oc_minus_cyl_form";
}
