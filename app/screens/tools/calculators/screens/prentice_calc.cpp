/*
 * Shows the prism produced when the optical centre of a sphero-cylinder is moved horizontally and
 * vertically. Decentrations are entered as plain sizes in millimetres, with a separate selector
 * giving each direction. Edits go into the model, and refresh() writes the model's state back to
 * the inputs and lays out the resultant, its two components, the powers at 180 and 90, and a note
 * on the lens sign.
 */
#include "prentice_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/rx_fields.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "models/prism_base.h"

// The formula counts decentration in centimetres although the fields take millimetres: 5 mm is c =
// 0.5 cm, so a +4 D lens gives 2 Δ. For the meridian power, S = +2, C = −1 and α = 180° give +2 D
// at 180° and +1 D at 90°.
PrenticeCalc::PrenticeCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_prentice_how"),
                  .formulaLines = {QStringLiteral("P (Δ) = c (cm) × F (D)"), QStringLiteral("F(θ) = S + C·sin²(θ − α)"),
                                   QStringLiteral("(Px, Py) = [F] · (cx, cy)")},
                  .inputsFlex = 6,
                  .resultsFlex = 5},
                 parent),
      eye_(eyeSelector(model_.rightEye())),
      rx_(new RxFields(model_.prescription())),
      horizontal_(numberField(l10n::text("oc_horizontal_dec"), model_.horizontalMm(), 0.5, 1, 0, 40,
                              QStringLiteral("mm"))),
      movedIn_(Segmented::yesNo(l10n::text("oc_oc_moved"), l10n::text("oc_dir_in"), l10n::text("oc_dir_out"),
                                model_.movedIn())),
      vertical_(numberField(l10n::text("oc_vertical_dec"), model_.verticalMm(), 0.5, 1, 0, 40, QStringLiteral("mm"))),
      movedUp_(Segmented::yesNo(l10n::text("oc_oc_moved"), l10n::text("oc_dir_up"), l10n::text("oc_dir_down"),
                                model_.movedUp())) {
  body()->addInput(eye_);
  body()->addInput(rx_);
  body()->addInput(calc_elements::fieldRow({horizontal_, movedIn_}));
  body()->addInput(calc_elements::fieldRow({vertical_, movedUp_}));
  // In the three selectors index 0 means the model flag is true: right eye, moved in, moved up.
  // refresh() applies the same mapping in reverse, so the two must change together.
  connect(eye_, &Segmented::chosen, this, [this](int index) { model_.setRightEye(index == 0); });
  connect(rx_, &RxFields::changed, &model_, &PrenticeModel::setPrescription);
  connect(horizontal_, &NumField::changed, &model_, &PrenticeModel::setHorizontalMm);
  connect(movedIn_, &Segmented::chosen, this, [this](int index) { model_.setMovedIn(index == 0); });
  connect(vertical_, &NumField::changed, &model_, &PrenticeModel::setVerticalMm);
  connect(movedUp_, &Segmented::chosen, this, [this](int index) { model_.setMovedUp(index == 0); });
  follow(model_);
}

void PrenticeCalc::refresh() {
  eye_->setSelected(model_.rightEye() ? 0 : 1);
  rx_->setRx(model_.prescription());
  horizontal_->setValue(model_.horizontalMm());
  movedIn_->setSelected(model_.movedIn() ? 0 : 1);
  vertical_->setValue(model_.verticalMm());
  movedUp_->setSelected(model_.movedUp() ? 0 : 1);
  body()->setCopyText(model_.copyText());
  const std::optional<PrenticeModel::Result> r = model_.result();
  // Without a result there is nothing to dereference below, so the placeholder is shown and the
  // method ends here. The inputs and the copy text have already been brought up to date.
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    return;
  }
  // The direction of a vanishing prism carries no meaning, so a resultant under 0.005 Δ gets the
  // no-prism text: 0.004 shows no base angle, 0.005 does.
  const bool hasPrism = r->resultant.amount >= 0.005;
  const QString base = hasPrism ? l10n::text("oc_base_at", QStringList{ltr(fixed(r->resultant.angle, 1))})
                                : l10n::text("oc_no_prism");
  // Each component supplies both the amount on its tile and the argument from which prism_base
  // words the direction, so the number and its base label cannot come from different values.
  body()->setResults(
      {new ResultTile({.label = l10n::text("oc_resultant"), .value = fPrism(r->resultant.amount), .sub = base,
                       .color = calc_colors::teal, .icon = ui::Icon::Flag, .highlight = true}),
       calc_elements::tileRow(
           {new ResultTile({.label = l10n::text("oc_h_prism"), .value = fPrism(r->prism.horizontal),
                            .sub = prism_base::inOut(r->prism.horizontal), .color = calc_colors::blue,
                            .icon = ui::Icon::ArrowRight}),
            new ResultTile({.label = l10n::text("oc_v_prism"), .value = fPrism(r->prism.vertical),
                            .sub = prism_base::upDown(r->prism.vertical), .color = calc_colors::violet,
                            .icon = ui::Icon::ArrowUp})}),
       calc_elements::tileRow({new ResultTile({.label = l10n::text("oc_power_180"), .value = fD(r->power180) + " D",
                                               .color = calc_colors::slate, .icon = ui::Icon::ArrowRight}),
                               new ResultTile({.label = l10n::text("oc_power_90"), .value = fD(r->power90) + " D",
                                               .color = calc_colors::slate, .icon = ui::Icon::ArrowUp})}),
       calc_elements::infoNote(l10n::text(r->plusLens ? "oc_prentice_plus" : "oc_prentice_minus"), calc_colors::blue,
                               ui::Icon::Bolt)});
}
