/*
 * Takes two prescriptions, has the model combine them, and shows the sum as a prescription, in
 * plus-cylinder form and as a spherical equivalent. Both inputs write to one CrossedCylModel,
 * whose change signal runs refresh(). The power vectors go to the body's extras, apart from the
 * results, so both areas have to be kept in step.
 */
#include "crossed_cyl_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/rx_fields.h"
#include "calc_widgets/rx_result.h"
#include "calc_widgets/simple_table.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

using Lens = CrossedCylModel::Lens;

// By the formulas shown, 0.00 / −1.00 × 180 with 0.00 / −1.00 × 90 gives M = −0.5 − 0.5 = −1 and
// J0 = 0.5 − 0.5 = 0. The cylinder vanishes and a −1.00 sphere remains.
CrossedCylCalc::CrossedCylCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_crossed_how"),
                  .formulaLines = {QStringLiteral("M = S + C/2     J0 = −(C/2)·cos 2α     J45 = −(C/2)·sin 2α"),
                                   QStringLiteral("M = M₁ + M₂,  J0 = J0₁ + J0₂,  J45 = J45₁ + J45₂"),
                                   QStringLiteral("C = −2·√(J0² + J45²)    S = M − C/2    α = ½·atan2(J45, J0)")},
                  .inputsFlex = 6,
                  .resultsFlex = 5},
                 parent),
      a_(new RxFields(model_.lens(Lens::a))),
      b_(new RxFields(model_.lens(Lens::b))) {
  body()->addInput(calc_elements::eyeHeading(l10n::text("oc_lens_a"), calc_colors::blue, ui::Icon::Circle));
  body()->addInput(a_);
  body()->addInput(calc_elements::eyeHeading(l10n::text("oc_lens_b"), calc_colors::violet, ui::Icon::Circle));
  body()->addInput(b_);
  // Each field reports its whole prescription, and the lambda adds which lens it belongs to.
  connect(a_, &RxFields::changed, this, [this](const EyeRx& rx) { model_.setLens(Lens::a, rx); });
  connect(b_, &RxFields::changed, this, [this](const EyeRx& rx) { model_.setLens(Lens::b, rx); });
  follow(model_);
}

void CrossedCylCalc::refresh() {
  a_->setRx(model_.lens(Lens::a));
  b_->setRx(model_.lens(Lens::b));
  body()->setCopyText(model_.copyText());
  const std::optional<CrossedCylModel::Result> r = model_.result();
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    // The extras are emptied along with the results, so that no vector table from an earlier
    // combination stays beside the placeholder.
    body()->setExtras({});
    return;
  }
  // The main card pairs the rounded prescription with the exact one, while the tiles below restate
  // the same combination in two other forms.
  body()->setResults(
      {new RxResult({.title = l10n::text("oc_combined"), .rx = r->rounded, .exact = r->exact,
                     .color = calc_colors::blue, .primary = true, .icon = ui::Icon::Plus}),
       calc_elements::tileRow(
           {new ResultTile({.label = l10n::text("oc_plus_cyl_form"), .value = rxText(r->plusCylinder),
                            .color = calc_colors::teal, .icon = ui::Icon::Exchange}),
            new ResultTile({.label = l10n::text("oc_se"), .value = fD(r->roundedSphericalEquivalent) + " D",
                            .color = calc_colors::amber, .icon = ui::Icon::Circle})})});
  body()->setExtras(
      {calc_elements::sectionCard(l10n::text("oc_power_vectors"), ui::Icon::LineChart, vectorTable(*r))});
}

// Lists the components of both lenses and of their combination, so that a reader can check the
// addition column by column.
QWidget* CrossedCylCalc::vectorTable(const CrossedCylModel::Result& result) const {
  // The name fills the column with the blank header, and the vector cells follow in the order M,
  // J0, J45.
  const auto row = [](const QString& name, const Rx& rx) { return QStringList{name} + CrossedCylModel::vectorCells(rx); };
  return new SimpleTable({QString(), QStringLiteral("M"), QStringLiteral("J0"), QStringLiteral("J45")},
                         {row(l10n::text("oc_lens_a"), result.a), row(l10n::text("oc_lens_b"), result.b),
                          row(l10n::text("oc_combined"), result.exact)},
                         2, calc_colors::blue);
}
