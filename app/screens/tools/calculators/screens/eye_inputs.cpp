/*
 * Creates one eye's heading and prescription fields and connects the fields to the caller's
 * handler.
 */
#include "eye_inputs.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/rx_fields.h"
#include "l10n/localizer.h"

EyeInputs eyeInputs(const std::function<void(const EyeRx&)>& onChanged, const EyeRx& eye, bool isRight) {
  auto* fields = new RxFields(eye);
  // The connection keeps its own copy of onChanged and lasts as long as the fields, so whatever
  // the handler captures must live that long too.
  QObject::connect(fields, &RxFields::changed, fields, onChanged);
  return {calc_elements::eyeHeading(l10n::text(isRight ? "oc_od" : "oc_os"),
                                    isRight ? calc_colors::blue : calc_colors::green, ui::Icon::Eye),
          fields};
}
