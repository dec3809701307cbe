/*
 * Collects a prism, a lens power and a base direction, and shows the shift of the optical centre
 * that the model works out from them. Inputs write to the DecentrationModel and its change signal
 * leads back to refresh(). That method goes through three cases in order: a plano lens, missing
 * input, and a result with an optional warning.
 */
#include "decentration_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

using Base = DecentrationModel::Base;

// By the formulas shown, 2 Δ with a 4 D lens needs 2 / 4 = 0.5 cm, or 5 mm.
DecentrationCalc::DecentrationCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_decentration_how"),
                  .formulaLines = {QStringLiteral("c (cm) = P (Δ) / F (D)"), QStringLiteral("c (mm) = 10 × P / F")}},
                 parent),
      prism_(numberField(l10n::text("oc_prism_required"), model_.prism(), 0.25, 2, 0, 20, QStringLiteral("Δ"))),
      power_(NumField::power(l10n::text("oc_meridian_power"), model_.power())),
      base_(new Segmented(l10n::text("oc_base_direction"),
                          {l10n::text("oc_dir_in"), l10n::text("oc_dir_out"), l10n::text("oc_dir_up"),
                           l10n::text("oc_dir_down")},
                          static_cast<int>(model_.base()))) {
  body()->addInput(calc_elements::fieldRow({prism_, power_}));
  body()->addInput(base_);
  connect(prism_, &NumField::changed, &model_, &DecentrationModel::setPrism);
  connect(power_, &NumField::changed, &model_, &DecentrationModel::setPower);
  // The segment index is cast straight to Base, so the four labels above must keep the order of
  // the enum's values. Reordering either one alone would store a different direction from the one
  // chosen.
  connect(base_, &Segmented::chosen, this, [this](int index) { model_.setBase(static_cast<Base>(index)); });
  follow(model_);
}

void DecentrationCalc::refresh() {
  prism_->setValue(model_.prism());
  power_->setValue(model_.power());
  base_->setSelected(static_cast<int>(model_.base()));
  body()->setCopyText(model_.copyText());
  // Tested before the result because the formula divides by the power: without power no shift
  // produces prism, and the user is told so instead of seeing the general placeholder.
  if (model_.isPlano()) {
    body()->setResults(
        {calc_elements::infoNote(l10n::text("oc_plano_no_prism"), calc_colors::amber, ui::Icon::Warning)});
    return;
  }
  const std::optional<DecentrationModel::Result> r = model_.result();
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    return;
  }
  // The model gives the shift in millimetres. The first tile shows it with the direction to move,
  // the second divides by 10 for centimetres, so 5 mm reads as 0.5 cm.
  QList<QWidget*> results{
      new ResultTile({.label = l10n::text("oc_decentration"), .value = fMm(r->decentration),
                      .sub = DecentrationModel::moveText(r->move), .color = calc_colors::teal,
                      .icon = ui::Icon::Exchange, .highlight = true}),
      calc_elements::tileRow(
          {new ResultTile({.label = l10n::text("oc_in_cm"), .value = fixed(r->decentration / 10, 2) + " cm",
                           .color = calc_colors::blue, .icon = ui::Icon::ArrowRight}),
           new ResultTile({.label = l10n::text("oc_lens_type"),
                           .value = l10n::text(r->plusLens ? "oc_plus_lens" : "oc_minus_lens"),
                           .sub = l10n::text(r->plusLens ? "oc_toward_base" : "oc_away_from_base"),
                           .color = r->plusLens ? calc_colors::green : calc_colors::violet,
                           .icon = r->plusLens ? ui::Icon::Plus : ui::Icon::Circle})})};
  // The warning is added below the tiles and does not replace them, so a large shift is still
  // shown in full.
  if (r->large) {
    results.append(calc_elements::infoNote(l10n::text("oc_large_dec"), calc_colors::amber, ui::Icon::Warning));
  }
  body()->setResults(results);
}
