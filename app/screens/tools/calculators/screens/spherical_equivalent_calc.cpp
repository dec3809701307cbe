/*
 * Takes a sphere and a cylinder and shows their spherical equivalent, the powers of the two
 * principal meridians and a note on whether the equivalent serves. Edits go from the fields into
 * the model; refresh() then reads fields, copy text and tiles back from the model, so the screen
 * holds no figures of its own. The tiles are built anew on each refresh, while the two fields last
 * as long as the screen.
 */
#include "spherical_equivalent_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

// The field initialisers read model_, which works because the header declares model_ ahead of the
// fields and members are built in that order.
SphericalEquivalentCalc::SphericalEquivalentCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_se_how"),
                  .formulaLines = {QStringLiteral("SE = S + C / 2"),
                                   QStringLiteral("F(α) = S      F(α + 90°) = S + C")}},
                 parent),
      sph_(NumField::power(l10n::text("oc_sph"), model_.sph())),
      cyl_(NumField::power(l10n::text("oc_cyl"), model_.cyl(), -15.0, 15.0)) {
  body()->addInput(calc_elements::fieldRow({sph_, cyl_}));
  body()->addInput(calc_elements::infoNote(l10n::text("oc_se_tip"), calc_colors::blue, ui::Icon::InfoCircle));
  connect(sph_, &NumField::changed, &model_, &SphericalEquivalentModel::setSph);
  connect(cyl_, &NumField::changed, &model_, &SphericalEquivalentModel::setCyl);
  follow(model_);
}

void SphericalEquivalentCalc::refresh() {
  sph_->setValue(model_.sph());
  cyl_->setValue(model_.cyl());
  body()->setCopyText(model_.copyText());
  // The copy text is set before this test, so it follows the model even when there is no result to
  // show.
  const std::optional<SphericalEquivalentModel::Result> r = model_.result();
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    return;
  }
  // Three decimals keep eighths readable: S −1.00 with C −0.75 gives −1.00 − 0.375 = −1.375,
  // beside meridians of −1.00 and −1.75.
  const QString exact = QString::fromStdString(ZoduzaMath::fmtPower(r->sphericalEquivalent, {.decimals = 3}));
  body()->setResults(
      {new ResultTile({.label = l10n::text("oc_se"),
                       .value = fD(ZoduzaMath::roundTo(r->sphericalEquivalent)) + QStringLiteral(" D"),
                       .sub = l10n::text("oc_exact", QStringList{ltr(exact + QStringLiteral(" D"))}),
                       .color = calc_colors::blue, .icon = ui::Icon::Circle, .highlight = true}),
       calc_elements::tileRow(
           {new ResultTile({.label = l10n::text("oc_meridian_axis"), .value = fD(r->axisMeridian) + " D",
                            .color = calc_colors::teal, .icon = ui::Icon::ArrowRight}),
            new ResultTile({.label = l10n::text("oc_meridian_perp"), .value = fD(r->perpendicularMeridian) + " D",
                            .color = calc_colors::violet, .icon = ui::Icon::ArrowUp})}),
       r->equivalentServes
           ? calc_elements::infoNote(l10n::text("oc_se_ok"), calc_colors::green, ui::Icon::CheckCircle)
           : calc_elements::infoNote(l10n::text("oc_se_warn"), calc_colors::amber, ui::Icon::Warning)});
}
