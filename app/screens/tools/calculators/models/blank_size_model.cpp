/*
 * Compares the frame's PD with the wearer's PD to find how far each optical centre moves, then
 * sizes the blank from that shift. result() checks the inputs before eyeFor() dereferences them,
 * and copyText() formats what result() returns.
 */
#include "blank_size_model.h"

#include <QStringList>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<BlankSizeModel::Result> BlankSizeModel::result() const {
  // Only the PDs of the current mode have to be filled in; an empty field of the other mode
  // doesn't block the result.
  const bool pdsGiven = monocular_ ? (rightPd_ && leftPd_) : pd_.has_value();
  if (!eyeSize_ || !bridge_ || !effectiveDiameter_ || !allowance_ || !pdsGiven) {
    return std::nullopt;
  }
  const double framePd = *eyeSize_ + *bridge_;
  if (!monocular_) {
    // The difference is shared by two eyes: 52 + 18 = 70 against a PD of 64 gives (70 - 64) / 2 =
    // 3 mm in for each.
    const Eye both = eyeFor((framePd - *pd_) / 2);
    return Result{framePd, both, both};
  }
  return Result{framePd, eyeFor(framePd / 2 - *rightPd_), eyeFor(framePd / 2 - *leftPd_)};
}

BlankSizeModel::Eye BlankSizeModel::eyeFor(double decentration) const {
  const double minimum = ZoduzaMath::minimumBlankSize(*effectiveDiameter_, decentration, *allowance_);
  return Eye{decentration, minimum, ZoduzaMath::standardBlank(minimum)};
}

QString BlankSizeModel::_dec(double mm) {
  // Shifts this small would print as 0.0, so they get no direction.
  if (std::fabs(mm) < 0.05) {
    return fMm(0);
  }
  return mm > 0 ? l10n::text("oc_dec_in", QStringList{ltr(fMm(mm))})
                : l10n::text("oc_dec_out", QStringList{ltr(fMm(-mm))});
}

std::optional<QString> BlankSizeModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  const auto blankLine = [](const Eye& eye) {
    return labelled(l10n::text("oc_mbs"), fMm(eye.minimumBlank) + " (" + _dec(eye.decentration) + ")");
  };
  QStringList lines{labelled(l10n::text("oc_frame_pd"), fMm(r->framePd))};
  if (monocular_) {
    lines << labelled(l10n::text("oc_od"), blankLine(r->right)) << labelled(l10n::text("oc_os"), blankLine(r->left));
  } else {
    lines << blankLine(r->right);
  }
  return lines.join(QLatin1Char('\n'));
}
