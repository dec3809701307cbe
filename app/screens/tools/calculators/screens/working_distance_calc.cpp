/*
 * Converts between a working distance and its dioptric demand, and works out the reading addition
 * and near power from them. One slot holds either the distance or the dioptre field, and the
 * model's mode decides which field is placed there and where its edits go. refresh() copies the
 * model into the inputs, then fills the results and a table of common tasks. The table stays up
 * when there is no result.
 */
#include "working_distance_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/field_slot.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "calc_widgets/simple_table.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

WorkingDistanceCalc::WorkingDistanceCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_wd_how"),
                  .formulaLines = {QStringLiteral("F = 100 / W"), QStringLiteral("Add = 100 / W − A / 2"),
                                   QStringLiteral("F near = S + Add")}},
                 parent),
      mode_(Segmented::yesNo(l10n::text("oc_mode"), l10n::text("oc_by_distance"), l10n::text("oc_by_dioptres"),
                             model_.byDistance())),
      distance_(new FieldSlot),
      sphere_(NumField::power(l10n::text("oc_distance_sphere"), model_.distanceSphere())),
      amplitude_([this] {
        // A lambda lets the rules be set one by one inside the initialiser list. It reads model_,
        // which therefore has to be declared ahead of this field.
        NumFieldRules rules;
        rules.step = 0.25;
        rules.decimals = 2;
        rules.min = 0.0;
        rules.max = 20.0;
        return new NumField(l10n::text("oc_amplitude"), model_.amplitude(), rules,
                            {.unit = QStringLiteral("D"), .hint = l10n::text("oc_optional")});
      }()) {
  body()->addInput(mode_);
  body()->addInput(distance_);
  body()->addInput(calc_elements::fieldRow({sphere_, amplitude_}));
  // Segment 0 is by distance and segment 1 by dioptres, matching setSelected() in refresh().
  connect(mode_, &Segmented::chosen, this, [this](int index) { model_.setByDistance(index == 0); });
  // The slot reports a bare number, so the mode is looked up when the edit arrives. Fixing the
  // setter when connecting would store dioptres as centimetres after a switch.
  connect(distance_, &FieldSlot::changed, this, [this](std::optional<double> value) {
    model_.byDistance() ? model_.setDistanceCm(value) : model_.setDioptres(value);
  });
  connect(sphere_, &NumField::changed, &model_, &WorkingDistanceModel::setDistanceSphere);
  connect(amplitude_, &NumField::changed, &model_, &WorkingDistanceModel::setAmplitude);
  follow(model_);
}

// Puts the field for the current mode into the slot, with a separate key for each mode because
// unit, step and limits differ. The short end of one matches the strong end of the other: 100 / 5
// cm = 20 D. Called on every refresh, so a change of mode also changes the field.
void WorkingDistanceCalc::placeDistance() {
  if (model_.byDistance()) {
    distance_->place(QStringLiteral("cm"), [this] {
      return numberField(l10n::text("oc_working_distance"), model_.distanceCm(), 5, 1, 5, 600, QStringLiteral("cm"));
    }, model_.distanceCm());
    return;
  }
  distance_->place(QStringLiteral("d"), [this] {
    return numberField(l10n::text("oc_dioptres"), model_.dioptres(), 0.25, 2, 0.25, 20, QStringLiteral("D"));
  }, model_.dioptres());
}

void WorkingDistanceCalc::refresh() {
  mode_->setSelected(model_.byDistance() ? 0 : 1);
  placeDistance();
  sphere_->setValue(model_.distanceSphere());
  amplitude_->setValue(model_.amplitude());
  body()->setCopyText(model_.copyText());
  const std::optional<WorkingDistanceModel::Result> r = model_.result();
  body()->setResults(r ? results(*r) : QList<QWidget*>{calc_elements::emptyResult()});
  // Set even without a result: the rows come from a fixed task list, and only the marked row
  // depends on what was entered.
  body()->setExtras({taskTable()});
}

// By the formulas on screen, 40 cm with an amplitude of 2 D needs 2.50 − 1.00 = +1.50 of addition,
// and a distance sphere of −1.00 then gives +0.50 for reading. Without an amplitude, the addition
// tile carries the full presbyope caption in place of the exact figure.
QList<QWidget*> WorkingDistanceCalc::results(const WorkingDistanceModel::Result& result) const {
  const QString demand = fixed(result.demand, 2) + QStringLiteral(" D");
  const QString distance = fixed(result.distanceCm, 1) + QStringLiteral(" cm");
  // Both modes show the same pair with the roles swapped: entering 40 cm puts 2.50 D on top and
  // 40.0 cm below, and entering 2.50 D does the reverse.
  const bool byDistance = model_.byDistance();
  return {new ResultTile({.label = l10n::text(byDistance ? "oc_accommodation_demand" : "oc_focal_distance"),
                          .value = byDistance ? demand : distance, .sub = ltr(byDistance ? distance : demand),
                          .color = calc_colors::amber, .icon = ui::Icon::Users, .highlight = true}),
          calc_elements::tileRow(
              {new ResultTile({.label = l10n::text("oc_add_needed"),
                               .value = fD(ZoduzaMath::roundTo(result.addition)) + QStringLiteral(" D"),
                               .sub = model_.amplitude()
                                          ? l10n::text("oc_exact", QStringList{ltr(fD(result.addition))})
                                          : l10n::text("oc_full_presbyope"),
                               .color = calc_colors::teal, .icon = ui::Icon::Plus}),
               new ResultTile({.label = l10n::text("oc_reading_power"),
                               .value = fD(ZoduzaMath::roundTo(result.readingPower)) + QStringLiteral(" D"),
                               .sub = l10n::text("oc_exact", QStringList{ltr(fD(result.readingPower))}),
                               .color = calc_colors::blue, .icon = ui::Icon::Book})})};
}

QWidget* WorkingDistanceCalc::taskTable() const {
  QList<QStringList> rows;
  // Rows are added in the order of tasks(), so the position from nearestTask() can serve directly
  // as the row to mark. The demand is 100 over the distance, 2.50 D at 40 cm, so a task's distance
  // must not be zero.
  for (const WorkingDistanceModel::Task& task : WorkingDistanceModel::tasks()) {
    rows.append({Localizer::instance().text(QLatin1String(task.labelKey)),
                 fixed(task.distanceCm, 0) + QStringLiteral(" cm"), fixed(100 / task.distanceCm, 2) + " D"});
  }
  const std::optional<std::size_t> nearest = model_.nearestTask();
  return calc_elements::sectionCard(
      l10n::text("oc_common_distances"), ui::Icon::Th,
      new SimpleTable({l10n::text("oc_task"), l10n::text("oc_distance"), l10n::text("oc_dioptres")}, rows,
                      nearest ? std::optional<int>(static_cast<int>(*nearest)) : std::nullopt, calc_colors::amber));
}
