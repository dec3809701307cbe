/*
 * Works out the near pupillary distance from either one binocular distance or a right and left
 * pair, together with the inset. The mode switch decides which of the two inputs is on show, while
 * the model keeps the values of both. Each edit goes to a model setter, and refresh() copies the
 * model back into the fields and rebuilds the tiles from its result.
 */
#include "near_pd_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

// Member order in the header matters here: model_ comes first because the fields take their
// starting values from it, and rightPd_ and leftPd_ precede monocularRow_, which is built from
// those two pointers. By the formula lines, a distance PD of 64 mm at 40 cm (400 mm) with r = 27
// mm gives 64 × 400 / 427 ≈ 59.95 mm, an inset of about 2.02 mm for each eye.
NearPdCalc::NearPdCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_nearpd_how"),
                  .formulaLines = {QStringLiteral("NPD = DPD × W / (W + r)"), QStringLiteral("i = (DPD − NPD) / 2")}},
                 parent),
      mode_(Segmented::yesNo(l10n::text("oc_pd_mode"), l10n::text("oc_binocular"), l10n::text("oc_monocular"),
                             !model_.monocular())),
      rightPd_(numberField(l10n::text("oc_pd_right"), model_.rightPd(), 0.5, 1, 20, 45, QStringLiteral("mm"))),
      leftPd_(numberField(l10n::text("oc_pd_left"), model_.leftPd(), 0.5, 1, 20, 45, QStringLiteral("mm"))),
      monocularRow_(calc_elements::fieldRow({rightPd_, leftPd_})),
      distancePd_(numberField(l10n::text("oc_distance_pd"), model_.distancePd(), 0.5, 1, 40, 85, QStringLiteral("mm"))),
      workingDistance_(numberField(l10n::text("oc_working_distance"), model_.workingDistance(), 5, 0, 10, 200,
                                   QStringLiteral("cm"))),
      rotation_(numberField(l10n::text("oc_rotation"), model_.rotation(), 1, 0, 15, 40, QStringLiteral("mm"))) {
  body()->addInput(mode_);
  body()->addInput(monocularRow_);
  body()->addInput(distancePd_);
  body()->addInput(calc_elements::fieldRow({workingDistance_, rotation_}));
  // Index 0 is binocular and 1 monocular, which is why the initialiser passes the negated flag to
  // yesNo() and refresh() selects 1 for monocular. Swapping the labels means changing all three
  // places.
  connect(mode_, &Segmented::chosen, this, [this](int index) { model_.setMonocular(index == 1); });
  connect(rightPd_, &NumField::changed, &model_, &NearPdModel::setRightPd);
  connect(leftPd_, &NumField::changed, &model_, &NearPdModel::setLeftPd);
  connect(distancePd_, &NumField::changed, &model_, &NearPdModel::setDistancePd);
  connect(workingDistance_, &NumField::changed, &model_, &NearPdModel::setWorkingDistance);
  connect(rotation_, &NumField::changed, &model_, &NearPdModel::setRotation);
  follow(model_);
}

void NearPdCalc::refresh() {
  const bool monocular = model_.monocular();
  mode_->setSelected(monocular ? 1 : 0);
  // Hidden fields are updated too, so after a mode change the input that appears already agrees
  // with the model.
  rightPd_->setValue(model_.rightPd());
  leftPd_->setValue(model_.leftPd());
  distancePd_->setValue(model_.distancePd());
  workingDistance_->setValue(model_.workingDistance());
  rotation_->setValue(model_.rotation());
  // The two monocular fields share one row widget, so hiding the row hides both. Exactly one of
  // this row and the binocular field is made visible.
  monocularRow_->setVisible(monocular);
  distancePd_->setVisible(!monocular);
  body()->setCopyText(model_.copyText());
  const std::optional<NearPdModel::Result> r = model_.result();
  body()->setResults(r ? results(*r) : QList<QWidget*>{calc_elements::emptyResult()});
}

// Needs a working distance in the model, since it is dereferenced unchecked; refresh() calls this
// only when there is a result.
QList<QWidget*> NearPdCalc::results(const NearPdModel::Result& result) const {
  const QString distance = ltr(fixed(*model_.workingDistance(), 0) + QStringLiteral(" cm"));
  // The "from" distances on the two eye tiles are read from the result and not from the monocular
  // fields, because those fields are hidden in binocular mode and need not match the distance
  // used.
  return {new ResultTile({.label = l10n::text("oc_near_pd"), .value = fMm(result.nearPd),
                          .sub = l10n::text("oc_at_distance", QStringList{distance}), .color = calc_colors::teal,
                          .icon = ui::Icon::Th, .highlight = true}),
          calc_elements::tileRow(
              {new ResultTile({.label = l10n::text("oc_mono_near_r"), .value = fMm(result.rightNear),
                               .sub = l10n::text("oc_from_mm", QStringList{ltr(fMm(result.rightPd))}),
                               .color = calc_colors::blue, .icon = ui::Icon::Eye}),
               new ResultTile({.label = l10n::text("oc_mono_near_l"), .value = fMm(result.leftNear),
                               .sub = l10n::text("oc_from_mm", QStringList{ltr(fMm(result.leftPd))}),
                               .color = calc_colors::green, .icon = ui::Icon::Eye})}),
          calc_elements::tileRow({new ResultTile({.label = l10n::text("oc_inset"), .value = fMm(result.inset),
                                                  .color = calc_colors::violet, .icon = ui::Icon::ArrowsH}),
                                  new ResultTile({.label = l10n::text("oc_difference"), .value = fMm(result.difference),
                                                  .color = calc_colors::amber, .icon = ui::Icon::Exchange})})};
}
