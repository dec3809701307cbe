/*
 * Takes two K readings in millimetres or dioptres and shows them converted, with the cylinder,
 * mean, class and base curve the model derives. The K inputs sit in slots rather than being fixed
 * fields, because range, step and unit change with the unit switch. A switch or an edit goes to
 * the model, whose change signal runs refresh(); that places the right fields first and then
 * rebuilds the results.
 */
#include "keratometry_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/field_slot.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

// The slots are created without a field. The first refresh(), run by follow() at the end, puts one
// in each.
KeratometryCalc::KeratometryCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_k_how"),
                  .formulaLines = {QStringLiteral("K (D) = 337.5 / r (mm)"), QStringLiteral("r (mm) = 337.5 / K (D)"),
                                   QStringLiteral("ΔK = K₂ − K₁")},
                  .inputsFlex = 5,
                  .resultsFlex = 6},
                 parent),
      unit_(Segmented::yesNo(l10n::text("oc_unit"), l10n::text("oc_unit_mm"), l10n::text("oc_unit_d"),
                             model_.millimetres())),
      k1_(new FieldSlot),
      k2_(new FieldSlot) {
  body()->addInput(unit_);
  body()->addInput(calc_elements::fieldRow({k1_, k2_}));
  body()->addInput(calc_elements::infoNote(l10n::text("oc_k_tip"), calc_colors::blue, ui::Icon::Bolt));
  // Segment 0 is millimetres, matching the order of the labels above and the index refresh()
  // selects.
  connect(unit_, &Segmented::chosen, this, [this](int index) { model_._switch(index == 0); });
  connect(k1_, &FieldSlot::changed, &model_, &KeratometryModel::setK1);
  connect(k2_, &FieldSlot::changed, &model_, &KeratometryModel::setK2);
  follow(model_);
}

// Offers the slot a key, a builder for the field and the current value, so the slot can tell which
// field belongs there.
void KeratometryCalc::placeField(FieldSlot* slot, const char* labelKey, std::optional<double> value) const {
  const bool mm = model_.millimetres();
  // The key names the unit, so a switch builds a field with the other unit's settings.
  const QString key = QLatin1String(labelKey) + (mm ? QStringLiteral("-mm") : QStringLiteral("-d"));
  // The builder captures by copy, so it holds its own label key, value and unit and does not refer
  // to this call's locals.
  slot->place(key, [=] {
    // The two ranges cover about the same corneas: 337.5 / 12 is about 28.1 D and 337.5 / 5 is
    // 67.5 D.
    return numberField(l10n::text(labelKey), value, mm ? 0.05 : 0.25, 2, mm ? 5 : 28, mm ? 12 : 70,
                       mm ? QStringLiteral("mm") : QStringLiteral("D"));
  }, value);
}

void KeratometryCalc::refresh() {
  unit_->setSelected(model_.millimetres() ? 0 : 1);
  placeField(k1_, "oc_k1", model_.k1());
  placeField(k2_, "oc_k2", model_.k2());
  body()->setCopyText(model_.copyText());
  const std::optional<KeratometryModel::Result> r = model_.result();
  body()->setResults(r ? results(*r) : QList<QWidget*>{calc_elements::emptyResult()});
}

// Call this only with the model's current result: it dereferences both entered K values, so
// neither may be empty.
QList<QWidget*> KeratometryCalc::results(const KeratometryModel::Result& result) const {
  const bool mm = model_.millimetres();
  // Each K in the other unit, with the value as entered under it.
  const auto kTile = [mm](const char* labelKey, double entered, double dioptres) {
    // An entry of 7.5 mm shows 337.5 / 7.5 = 45 D with 7.5 mm beneath. In dioptre mode an entry of
    // 45 D shows 7.5 mm with 45 D beneath.
    return new ResultTile(
        {.label = l10n::text(labelKey),
         .value = mm ? fNum(dioptres) + QStringLiteral(" D") : fNum(KeratometryModel::convert(dioptres)) + " mm",
         .sub = fNum(entered) + (mm ? QStringLiteral(" mm") : QStringLiteral(" D")), .color = calc_colors::violet,
         .icon = ui::Icon::Globe});
  };
  const QString classKey = QLatin1String(result.classKey);
  const bool steep = classKey == QStringLiteral("oc_k_steep");
  // The class key serves both as the text to look up and as the choice of colour: red for steep,
  // blue for flat, green for anything else. Only steep also gets the warning icon.
  const QRgb classColor = steep ? calc_colors::red
                                : (classKey == QStringLiteral("oc_k_flat") ? calc_colors::blue : calc_colors::green);
  return {calc_elements::tileRow({kTile("oc_k1", *model_.k1(), result.k1Dioptres),
                                  kTile("oc_k2", *model_.k2(), result.k2Dioptres)}),
          new ResultTile({.label = l10n::text("oc_corneal_cyl"), .value = fNum(result.cylinder) + QStringLiteral(" D"),
                          .sub = l10n::text("oc_mean_k") + ": " + ltr(fNum(result.mean) + " D  ·  " +
                                                                      fNum(KeratometryModel::convert(result.mean)) +
                                                                      " mm"),
                          .color = calc_colors::violet, .icon = ui::Icon::Globe, .highlight = true}),
          new ResultTile({.label = l10n::text("oc_rgp_bc"), .value = fNum(result.baseCurve) + QStringLiteral(" mm"),
                          .sub = ltr(fNum(result.flat) + QStringLiteral(" D")), .color = calc_colors::teal,
                          .icon = ui::Icon::Circle}),
          calc_elements::infoNote(Localizer::instance().text(classKey), classColor,
                                  steep ? ui::Icon::Warning : ui::Icon::InfoCircle)};
}
