/*
 * Shows the effective power of a lens after it is moved and the power that would compensate for
 * the move. Power, distance and direction are written to a LensPositionModel, whose change signal
 * runs refresh(). Three outcomes are told apart there: a combination the model calls invalid,
 * incomplete input, and a result.
 */
#include "lens_position_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

namespace {

// Supplies the small line under a power that is shown unrounded, so the user sees both the
// calculated value and the one rounded by roundTo().
QString roundedIs(double power) {
  return l10n::text("oc_rounded_is", QStringList{ltr(fD(ZoduzaMath::roundTo(power)) + QStringLiteral(" D"))});
}

}  // namespace

// In the formulas d is in metres, while the movement field takes millimetres. For +10 D and 12 mm,
// Fe is 10 / 0.88, about +11.36 D, and F′ is 10 / 1.12, about +8.93 D.
LensPositionCalc::LensPositionCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_position_how"),
                  .formulaLines = {QStringLiteral("Fe = F / (1 − d·F)"), QStringLiteral("F′ = F / (1 + d·F)")}},
                 parent),
      power_(NumField::power(l10n::text("oc_lens_power"), model_.power())),
      movement_(numberField(l10n::text("oc_movement"), model_.movement(), 1, 1, 0, 100, QStringLiteral("mm"))),
      direction_(Segmented::yesNo(l10n::text("oc_direction"), l10n::text("oc_dir_away"), l10n::text("oc_dir_toward"),
                                  model_.away())) {
  body()->addInput(power_);
  body()->addInput(calc_elements::fieldRow({movement_, direction_}));
  body()->addInput(calc_elements::infoNote(l10n::text("oc_position_tip"), calc_colors::blue, ui::Icon::InfoCircle));
  connect(power_, &NumField::changed, &model_, &LensPositionModel::setPower);
  connect(movement_, &NumField::changed, &model_, &LensPositionModel::setMovement);
  // Segment 0 means away from the eye. refresh() maps the flag back to the same index, so the two
  // must change together.
  connect(direction_, &Segmented::chosen, this, [this](int index) { model_.setAway(index == 0); });
  follow(model_);
}

void LensPositionCalc::refresh() {
  power_->setValue(model_.power());
  movement_->setValue(model_.movement());
  direction_->setSelected(model_.away() ? 0 : 1);
  body()->setCopyText(model_.copyText());
  // Checked ahead of the result so that these inputs get their own message and not the general
  // placeholder. The first formula, for example, has no value at +10 D and 100 mm, where 1 −
  // 0.1·10 is 0.
  if (model_.isInvalidCombination()) {
    body()->setResults(
        {calc_elements::infoNote(l10n::text("oc_invalid_combo"), calc_colors::red, ui::Icon::ExclamationCircle)});
    return;
  }
  const std::optional<LensPositionModel::Result> r = model_.result();
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    return;
  }
  // The sign decides, not the size: a change of exactly zero counts as rising and gets the green
  // upward arrow.
  const bool rising = r->change >= 0;
  // The effective and compensating powers each carry their rounded form, while the change is shown
  // by itself.
  body()->setResults(
      {new ResultTile({.label = l10n::text("oc_effective_power"), .value = fD(r->effective) + " D",
                       .sub = roundedIs(r->effective), .color = calc_colors::blue, .icon = ui::Icon::Eye,
                       .highlight = true}),
       calc_elements::tileRow(
           {new ResultTile({.label = l10n::text("oc_power_change"), .value = fD(r->change) + " D",
                            .color = rising ? calc_colors::green : calc_colors::red,
                            .icon = rising ? ui::Icon::ArrowUp : ui::Icon::ArrowDown}),
            new ResultTile({.label = l10n::text("oc_compensate_power"), .value = fD(r->compensating) + " D",
                            .sub = roundedIs(r->compensating), .color = calc_colors::violet,
                            .icon = ui::Icon::Refresh})})});
}
