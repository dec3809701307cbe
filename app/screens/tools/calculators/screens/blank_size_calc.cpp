/*
 * Finds the smallest lens blank for a frame and a pupillary distance, and names a standard blank
 * that holds it. The fields and the mode choice each write one model value, and refresh() carries
 * the whole model back into them and rebuilds the results. One binocular distance or one distance
 * per eye can be entered; the mode decides which fields are visible and whether one blank or two
 * are shown. The model computes both eyes in the same result structure, so the tiles here only
 * pick from it.
 */
#include "blank_size_calc.h"

#include <cmath>

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

namespace {

// Gives the length fields one common set of rules: half-millimetre steps, one decimal and no
// negative values. Only the upper limit varies, and an empty optional starts the field without a
// value.
NumField* millimetres(const QString& label, std::optional<double> value, double max) {
  NumFieldRules rules;
  rules.step = 0.5;
  rules.decimals = 1;
  rules.min = 0.0;
  rules.max = max;
  return new NumField(label, value, rules, {.unit = QStringLiteral("mm")});
}

// The blank one eye needs, and the standard blank that holds it.
QWidget* blankTile(const QString& label, QRgb color, const BlankSizeModel::Eye& eye) {
  // When no standard blank is large enough to be offered, the tile says so in words but still
  // shows the minimum size.
  const QString suggestion =
      eye.standardBlank ? l10n::text("oc_blank_suggest", QStringList{ltr(QString::number(*eye.standardBlank))})
                        : l10n::text("oc_blank_none");
  return new ResultTile({.label = label, .value = fMm(eye.minimumBlank), .sub = suggestion, .color = color,
                         .icon = ui::Icon::Circle, .highlight = true});
}

}  // namespace

// Each field takes its starting value from model_, which therefore must be declared before the
// field pointers. A single-eye distance is limited to 45 mm, half the 90 mm allowed for the
// binocular one.
BlankSizeCalc::BlankSizeCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_mbs_how"),
                  .formulaLines = {QStringLiteral("FPD = A + DBL"), QStringLiteral("dec = (FPD − PD) / 2"),
                                   QStringLiteral("MBS = ED + 2 × dec + e")}},
                 parent),
      eyeSize_(millimetres(l10n::text("oc_eye_size"), model_.eyeSize(), 90)),
      bridge_(millimetres(l10n::text("oc_dbl"), model_.bridge(), 40)),
      effectiveDiameter_(millimetres(l10n::text("oc_ed"), model_.effectiveDiameter(), 90)),
      mode_(Segmented::yesNo(l10n::text("oc_pd_mode"), l10n::text("oc_binocular"), l10n::text("oc_monocular"),
                             !model_.monocular())),
      pd_(millimetres(l10n::text("oc_pd"), model_.pd(), 90)),
      rightPd_(millimetres(l10n::text("oc_pd_right"), model_.rightPd(), 45)),
      leftPd_(millimetres(l10n::text("oc_pd_left"), model_.leftPd(), 45)),
      allowance_(millimetres(l10n::text("oc_allowance"), model_.allowance(), 10)) {
  body()->addInput(calc_elements::fieldRow({eyeSize_, bridge_, effectiveDiameter_}));
  body()->addInput(mode_);
  // All three distance fields share this row from the start. refresh() shows either the first or
  // the other two, so switching the mode needs no rebuilding and no new connections.
  body()->addInput(calc_elements::fieldRow({pd_, rightPd_, leftPd_, allowance_}));
  connect(eyeSize_, &NumField::changed, &model_, &BlankSizeModel::setEyeSize);
  connect(bridge_, &NumField::changed, &model_, &BlankSizeModel::setBridge);
  connect(effectiveDiameter_, &NumField::changed, &model_, &BlankSizeModel::setEffectiveDiameter);
  // Index 0 is binocular and 1 monocular, the same mapping refresh() uses for setSelected(). The
  // initial choice passes the negated flag because binocular is the first caption.
  connect(mode_, &Segmented::chosen, this, [this](int index) { model_.setMonocular(index == 1); });
  connect(pd_, &NumField::changed, &model_, &BlankSizeModel::setPd);
  connect(rightPd_, &NumField::changed, &model_, &BlankSizeModel::setRightPd);
  connect(leftPd_, &NumField::changed, &model_, &BlankSizeModel::setLeftPd);
  connect(allowance_, &NumField::changed, &model_, &BlankSizeModel::setAllowance);
  follow(model_);
}

void BlankSizeCalc::refresh() {
  const bool monocular = model_.monocular();
  eyeSize_->setValue(model_.eyeSize());
  bridge_->setValue(model_.bridge());
  effectiveDiameter_->setValue(model_.effectiveDiameter());
  mode_->setSelected(monocular ? 1 : 0);
  pd_->setValue(model_.pd());
  rightPd_->setValue(model_.rightPd());
  leftPd_->setValue(model_.leftPd());
  allowance_->setValue(model_.allowance());
  // Hidden fields were still given their values above, so they are up to date when the mode brings
  // them back.
  pd_->setVisible(!monocular);
  rightPd_->setVisible(monocular);
  leftPd_->setVisible(monocular);
  body()->setCopyText(model_.copyText());
  const std::optional<BlankSizeModel::Result> r = model_.result();
  body()->setResults(r ? results(*r) : QList<QWidget*>{calc_elements::emptyResult()});
}

QList<QWidget*> BlankSizeCalc::results(const BlankSizeModel::Result& result) const {
  const QString mbs = l10n::text("oc_mbs");
  const bool monocular = model_.monocular();
  // In binocular mode the right eye's figures stand for both, since a single distance is split
  // evenly. With A 52, DBL 18 and PD 64, the frame PD is 70 and each eye is decentred (70 − 64) /
  // 2 = 3 mm. An ED of 55 and an allowance of 2 then need 55 + 2 × 3 + 2 = 63 mm.
  QWidget* blanks =
      monocular ? calc_elements::tileRow(
                      {blankTile(mbs + QStringLiteral(" · ") + l10n::text("oc_od"), calc_colors::blue, result.right),
                       blankTile(mbs + QStringLiteral(" · ") + l10n::text("oc_os"), calc_colors::green, result.left)})
                : blankTile(mbs, calc_colors::teal, result.right);
  // The amount is shown without its sign. The signed value goes to _dec() for the line beneath, so
  // the direction is not lost.
  const QString decentration =
      monocular ? fMm(std::fabs(result.right.decentration)) + QStringLiteral(" / ") +
                      fMm(std::fabs(result.left.decentration))
                : fMm(std::fabs(result.right.decentration));
  const QString direction = monocular ? BlankSizeModel::_dec(result.right.decentration) + QStringLiteral(" · ") +
                                            BlankSizeModel::_dec(result.left.decentration)
                                      : BlankSizeModel::_dec(result.right.decentration);
  // The widgets are created without a parent and handed over in display order, which refresh()
  // passes on to the body.
  return {blanks,
          calc_elements::tileRow(
              {new ResultTile({.label = l10n::text("oc_frame_pd"), .value = fMm(result.framePd),
                               .color = calc_colors::blue, .icon = ui::Icon::Eye}),
               new ResultTile({.label = l10n::text("oc_dec_per_eye"), .value = decentration, .sub = direction,
                               .color = calc_colors::violet, .icon = ui::Icon::Exchange})}),
          calc_elements::infoNote(l10n::text("oc_mbs_tip"), calc_colors::blue, ui::Icon::Bolt)};
}
