/*
 * Combines a horizontal and a vertical prism into one resultant, or splits a resultant at an angle
 * back into its components. The mode selects which input group is visible and which tiles
 * componentTiles() returns, and a compass is shown after them in both modes. Input goes to the
 * model and refresh() redraws from it. Tiles are created for each refresh, whereas the compass
 * card is made once and reused.
 */
#include "resultant_prism_calc.h"

#include <QVBoxLayout>

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "models/prism_base.h"
#include "prism_compass.h"
#include "screens/sales/pos_ui.h"

namespace {

// Gathers rows in one widget so that a whole input group can be shown or hidden with a single
// call. Adding a row to the column also makes the group its parent, so the rows are destroyed with
// it.
QWidget* stacked(const QList<QWidget*>& rows) {
  auto* group = new QWidget;
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  for (QWidget* row : rows) {
    column->addWidget(row);
  }
  return group;
}

}  // namespace

// By the formula lines, H = 3 Δ and V = 4 Δ combine to R = 5 Δ at about 53.1°, and splitting 5 Δ
// at that angle returns 3 and 4.
ResultantPrismCalc::ResultantPrismCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_resultant_how"),
                  .formulaLines = {QStringLiteral("R = √(H² + V²)"), QStringLiteral("θ = atan(V / H)"),
                                   QStringLiteral("H = R·cos θ     V = R·sin θ")}},
                 parent),
      mode_(Segmented::yesNo(l10n::text("oc_mode"), l10n::text("oc_mode_combine"), l10n::text("oc_mode_split"),
                             model_.combining())),
      eye_(eyeSelector(model_.rightEye())),
      horizontal_(numberField(l10n::text("oc_h_prism"), model_.horizontal(), 0.25, 2, 0, 30, QStringLiteral("Δ"))),
      baseIn_(Segmented::yesNo(l10n::text("oc_base"), l10n::text("oc_dir_in"), l10n::text("oc_dir_out"),
                               model_.baseIn())),
      vertical_(numberField(l10n::text("oc_v_prism"), model_.vertical(), 0.25, 2, 0, 30, QStringLiteral("Δ"))),
      baseUp_(Segmented::yesNo(l10n::text("oc_base"), l10n::text("oc_dir_up"), l10n::text("oc_dir_down"),
                               model_.baseUp())),
      amount_(numberField(l10n::text("oc_resultant"), model_.amount(), 0.25, 2, 0, 40, QStringLiteral("Δ"))),
      angle_(numberField(l10n::text("oc_base_angle"), model_.angle(), 5, 0, 0, 360, QStringLiteral("°"))),
      compass_(new PrismCompass) {
  // The groups are built here, after the initialiser list, because they wrap fields that must
  // already exist.
  combineInputs_ = stacked({calc_elements::fieldRow({horizontal_, baseIn_}), calc_elements::fieldRow({vertical_, baseUp_})});
  splitInputs_ = stacked({calc_elements::fieldRow({amount_, angle_})});
  compassCard_ = PosUi::card(compass_, std::nullopt, QMargins(14, 14, 14, 14));
  // The screen owns the card until the first result uses it. As a child that was not explicitly
  // hidden, it would appear over the inputs as soon as the screen is shown.
  compassCard_->setParent(this);
  compassCard_->hide();
  // refresh() hands over this same pointer again and again, so the card must survive the
  // replacement of the results around it; deleting it with the old tiles would leave compassCard_
  // and compass_ dangling.
  CalcBody::keepAcross(compassCard_);
  body()->addInput(mode_);
  body()->addInput(eye_);
  body()->addInput(combineInputs_);
  body()->addInput(splitInputs_);
  // Index 0 stands for the true flag in all four selectors: combine, right eye, base in and base
  // up. refresh() relies on the same order.
  connect(mode_, &Segmented::chosen, this, [this](int index) { model_.setCombining(index == 0); });
  connect(eye_, &Segmented::chosen, this, [this](int index) { model_.setRightEye(index == 0); });
  connect(horizontal_, &NumField::changed, &model_, &ResultantPrismModel::setHorizontal);
  connect(baseIn_, &Segmented::chosen, this, [this](int index) { model_.setBaseIn(index == 0); });
  connect(vertical_, &NumField::changed, &model_, &ResultantPrismModel::setVertical);
  connect(baseUp_, &Segmented::chosen, this, [this](int index) { model_.setBaseUp(index == 0); });
  connect(amount_, &NumField::changed, &model_, &ResultantPrismModel::setAmount);
  connect(angle_, &NumField::changed, &model_, &ResultantPrismModel::setAngle);
  follow(model_);
}

void ResultantPrismCalc::refresh() {
  mode_->setSelected(model_.combining() ? 0 : 1);
  eye_->setSelected(model_.rightEye() ? 0 : 1);
  // Only one group is visible at a time, but the fields of both are updated below, so switching
  // modes reveals values that match the model.
  combineInputs_->setVisible(model_.combining());
  splitInputs_->setVisible(!model_.combining());
  horizontal_->setValue(model_.horizontal());
  baseIn_->setSelected(model_.baseIn() ? 0 : 1);
  vertical_->setValue(model_.vertical());
  baseUp_->setSelected(model_.baseUp() ? 0 : 1);
  amount_->setValue(model_.amount());
  angle_->setValue(model_.angle());
  body()->setCopyText(model_.copyText());
  const std::optional<ResultantPrismModel::Result> r = model_.result();
  // The compass is not updated on this path; it keeps its last angle but is left out of the
  // results, and the next valid result sets it before it is listed again.
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    return;
  }
  compass_->setPrism(model_.compassAngle(), model_.rightEye());
  QList<QWidget*> results = componentTiles(*r);
  results.append(compassCard_);
  body()->setResults(results);
}

QList<QWidget*> ResultantPrismCalc::componentTiles(const ResultantPrismModel::Result& result) const {
  const PrismComponents& c = result.components;
  // Split mode answers with the two components, so both tiles are highlighted and the resultant,
  // which was the input, is not repeated. Combine mode falls through to a single resultant tile.
  if (!model_.combining()) {
    return {calc_elements::tileRow(
        {new ResultTile({.label = l10n::text("oc_h_prism"), .value = fPrism(c.horizontal),
                         .sub = prism_base::inOut(c.horizontal), .color = calc_colors::blue,
                         .icon = ui::Icon::ArrowRight, .highlight = true}),
         new ResultTile({.label = l10n::text("oc_v_prism"), .value = fPrism(c.vertical),
                         .sub = prism_base::upDown(c.vertical), .color = calc_colors::violet,
                         .icon = ui::Icon::ArrowUp, .highlight = true})})};
  }
  // Below 0.005 Δ the base direction is meaningless, so neither direction nor angle is shown. For
  // a 5 Δ resultant at 53.13° the angle is given to one decimal, 53.1.
  const bool hasPrism = result.resultant.amount >= 0.005;
  const QString sub = hasPrism ? ResultantPrismModel::directionText(c) + QStringLiteral("  ·  ") +
                                     l10n::text("oc_base_at", QStringList{ltr(fixed(result.resultant.angle, 1))})
                               : l10n::text("oc_no_prism");
  return {new ResultTile({.label = l10n::text("oc_resultant"), .value = fPrism(result.resultant.amount), .sub = sub,
                          .color = calc_colors::teal, .icon = ui::Icon::Globe, .highlight = true})};
}
