/*
 * Converts between lens power and magnification in either direction, and adds a reading power
 * estimated from visual acuity when one is given. One slot holds either the power or the
 * magnification field, and the mode in the model decides which field is placed, which setter an
 * edit reaches and which figure becomes the headline. Each model change runs refresh(), which sets
 * the inputs first and then replaces the results.
 */
#include "magnifier_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/field_slot.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

// By the formulas shown, 20 D gives M = 5, a trade magnification of 6 and a focal length of 5 cm.
MagnifierCalc::MagnifierCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_mag_how"),
                  .formulaLines = {QStringLiteral("M = F / 4"), QStringLiteral("M (trade) = F / 4 + 1"),
                                   QStringLiteral("f (cm) = 100 / F"), QStringLiteral("6/x  →  Add = x / 6")}},
                 parent),
      mode_(Segmented::yesNo(l10n::text("oc_mode"), l10n::text("oc_power_to_mag"), l10n::text("oc_mag_to_power"),
                             model_.powerToMagnification())),
      power_(new FieldSlot),
      acuity_([this] {
        NumFieldRules rules;
        // With a step of 6 from a minimum of 6, the denominator moves through 6, 12, 18 and so on
        // up to 600, in whole numbers.
        rules.step = 6;
        rules.decimals = 0;
        rules.min = 6.0;
        rules.max = 600.0;
        return new NumField(l10n::text("oc_kestenbaum_va"), model_.acuityDenominator(), rules,
                            {.prefix = QStringLiteral("6/"), .hint = l10n::text("oc_optional")});
      }()) {
  body()->addInput(mode_);
  body()->addInput(power_);
  body()->addInput(acuity_);
  connect(mode_, &Segmented::chosen, this, [this](int index) { model_.setPowerToMagnification(index == 0); });
  // The slot reports a bare value whichever field it holds, so the mode at the time of the edit
  // tells whether it is a power or a magnification.
  connect(power_, &FieldSlot::changed, this, [this](std::optional<double> value) {
    model_.powerToMagnification() ? model_.setPower(value) : model_.setMagnification(value);
  });
  connect(acuity_, &NumField::changed, &model_, &MagnifierModel::setAcuityDenominator);
  follow(model_);
}

// Places the field for the current mode. The keys "p" and "m" tell the two fields apart, and each
// comes with its own rules and the matching value from the model.
void MagnifierCalc::placePower() {
  if (model_.powerToMagnification()) {
    power_->place(QStringLiteral("p"), [this] {
      NumFieldRules rules;
      rules.step = 1;
      rules.decimals = 2;
      rules.isSigned = true;
      rules.min = 1.0;
      rules.max = 80.0;
      return new NumField(l10n::text("oc_lens_power"), model_.power(), rules, {.unit = QStringLiteral("D")});
    }, model_.power());
    return;
  }
  // Magnification runs from 0.5 to 20 in steps of 0.5, which by M = F / 4 corresponds to 2 to 80
  // D.
  power_->place(QStringLiteral("m"), [this] {
    return numberField(l10n::text("oc_magnification"), model_.magnification(), 0.5, 1, 0.5, 20,
                       QStringLiteral("×"));
  }, model_.magnification());
}

void MagnifierCalc::refresh() {
  mode_->setSelected(model_.powerToMagnification() ? 0 : 1);
  // The slot is filled from the mode just shown by the switch, so field and switch agree after
  // each refresh.
  placePower();
  acuity_->setValue(model_.acuityDenominator());
  body()->setCopyText(model_.copyText());
  const std::optional<MagnifierModel::Result> r = model_.result();
  body()->setResults(r ? results(*r) : QList<QWidget*>{calc_elements::emptyResult()});
}

QList<QWidget*> MagnifierCalc::results(const MagnifierModel::Result& result) const {
  const QString power = fD(result.power) + QStringLiteral(" D");
  const bool byPower = model_.powerToMagnification();
  // In the second mode the magnification is the user's own entry, dereferenced without a check, so
  // a result must exist only when that entry is present.
  const QString magnification = MagnifierModel::_x(byPower ? result.nominal : *model_.magnification());
  // The headline and its sub-line swap roles with the mode: 20 D entered shows 5× above 20 D,
  // while 5× entered shows 20 D above 5×.
  QList<QWidget*> results{
      new ResultTile({.label = l10n::text(byPower ? "oc_nominal_mag" : "oc_required_power"),
                      .value = byPower ? magnification : power, .sub = ltr(byPower ? power : magnification),
                      .color = calc_colors::amber, .icon = ui::Icon::Search, .highlight = true}),
      calc_elements::tileRow({new ResultTile({.label = l10n::text("oc_trade_mag"),
                                              .value = MagnifierModel::_x(result.trade), .color = calc_colors::blue,
                                              .icon = ui::Icon::Tag}),
                              new ResultTile({.label = l10n::text("oc_focal_length"),
                                              .value = fixed(result.focalCm, 1) + QStringLiteral(" cm"),
                                              .sub = l10n::text("oc_hold_at"), .color = calc_colors::teal,
                                              .icon = ui::Icon::ArrowsH})})};
  // The acuity is optional, so this tile appears only when the model has an estimate. For 6/60 the
  // formula gives 60 / 6 = 10 D, and dividing by 4 puts about 2.5× beneath it.
  if (result.kestenbaum) {
    results.append(new ResultTile({.label = l10n::text("oc_kestenbaum"),
                                   .value = fD(*result.kestenbaum) + QStringLiteral(" D"),
                                   .sub = ltr(QStringLiteral("≈ ") + MagnifierModel::_x(*result.kestenbaum / 4)),
                                   .color = calc_colors::violet, .icon = ui::Icon::Eye}));
  }
  return results;
}
