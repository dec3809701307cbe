/*
 * Suggests a base curve from sphere and cylinder and shows the rule that led to it. The two fields
 * feed the model, and refresh() writes the model's values back to them before rebuilding the
 * result tiles. The calculation itself is left to the model; this screen chooses only texts,
 * colours and icons.
 */
#include "base_curve_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

BaseCurveCalc::BaseCurveCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_bc_how"),
                  .formulaLines = {QStringLiteral("SE ≥ 0:  BC = SE + 6"), QStringLiteral("SE < 0:  BC = SE / 2 + 6")}},
                 parent),
      sph_(NumField::power(l10n::text("oc_sph"), model_.sph())),
      cyl_(NumField::power(l10n::text("oc_cyl"), model_.cyl(), -15.0, 15.0)) {
  // The fields were created from the model's defaults in the initializer list, so model_ has to
  // stay declared ahead of them.
  body()->addInput(calc_elements::fieldRow({sph_, cyl_}));
  body()->addInput(calc_elements::infoNote(l10n::text("oc_bc_note"), calc_colors::blue, ui::Icon::InfoCircle));
  connect(sph_, &NumField::changed, &model_, &BaseCurveModel::setSph);
  connect(cyl_, &NumField::changed, &model_, &BaseCurveModel::setCyl);
  follow(model_);
}

void BaseCurveCalc::refresh() {
  sph_->setValue(model_.sph());
  cyl_->setValue(model_.cyl());
  body()->setCopyText(model_.copyText());
  const std::optional<BaseCurveModel::Result> r = model_.result();
  // The copy text is already updated by now, so leaving early changes only what the result area
  // shows.
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    return;
  }
  // The large figure is the rounded curve, with the exact one beneath it. An equivalent of −4
  // gives −4 / 2 + 6 = +4 D, while +2 gives 2 + 6 = +8 D. Zero falls under the plus rule and gives
  // +6 D.
  QList<QWidget*> results{
      new ResultTile({.label = l10n::text("oc_base_curve"), .value = fD(r->rounded) + " D",
                      .sub = l10n::text("oc_exact", QStringList{ltr(fD(r->baseCurve) + QStringLiteral(" D"))}),
                      .color = calc_colors::teal, .icon = ui::Icon::Sitemap, .highlight = true}),
      calc_elements::tileRow(
          {new ResultTile({.label = l10n::text("oc_se"), .value = fD(r->sphericalEquivalent) + " D",
                           .color = calc_colors::amber, .icon = ui::Icon::Circle}),
           new ResultTile({.label = l10n::text("oc_rule_used"),
                           .value = l10n::text(r->plusRule ? "oc_plus_lens" : "oc_minus_lens"),
                           .sub = ltr(r->plusRule ? QStringLiteral("SE + 6") : QStringLiteral("SE / 2 + 6")),
                           .color = r->plusRule ? calc_colors::green : calc_colors::violet,
                           .icon = r->plusRule ? ui::Icon::Plus : ui::Icon::Circle})})};
  // The warning is added after the tiles, so a curve flagged as too flat is still shown in full.
  if (r->tooFlat) {
    results.append(calc_elements::infoNote(l10n::text("oc_bc_flat"), calc_colors::amber, ui::Icon::Warning));
  }
  body()->setResults(results);
}
