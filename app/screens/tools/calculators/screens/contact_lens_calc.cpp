/*
 * Feeds a vertex distance and two prescriptions into a ContactLensModel and shows a toric and a
 * sphere option for each eye. Edits go to the model's setters, and its change signal brings
 * control back to refresh(), which rewrites the fields and rebuilds the results. The eyes are
 * handled separately throughout, so one can show results while the other is still empty.
 */
#include "contact_lens_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/rx_fields.h"
#include "calc_widgets/rx_result.h"
#include "eye_inputs.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"
#include "screens/sales/pos_ui.h"

// The formulas take d in metres while the field is in millimetres. For +10 D at 12 mm, 10 / (1 −
// 0.012·10) gives about +11.36 D.
ContactLensCalc::ContactLensCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_cl_how"),
                  .formulaLines = {QStringLiteral("F₁ = S,   F₂ = S + C"), QStringLiteral("Fcl = F / (1 − d·F)"),
                                   QStringLiteral("S = F₁cl,   C = F₂cl − F₁cl   (− cyl)"),
                                   QStringLiteral("SE = S + C / 2")},
                  .inputsFlex = 6,
                  .resultsFlex = 5},
                 parent),
      distance_(numberField(l10n::text("oc_vertex_distance"), model_.vertexDistance(), 1, 1, 0, 40,
                            QStringLiteral("mm"))) {
  body()->addInput(distance_);
  // Both eyes get the same wiring. The callback captures eye by value, because the loop variable
  // is gone by the time a field changes.
  for (const ContactLensModel::Eye eye : {ContactLensModel::Eye::right, ContactLensModel::Eye::left}) {
    const EyeInputs inputs = eyeInputs([this, eye](const EyeRx& rx) { model_.setEye(eye, rx); }, model_.eye(eye),
                                       eye == ContactLensModel::Eye::right);
    body()->addInput(inputs.heading);
    body()->addInput(inputs.fields);
    (eye == ContactLensModel::Eye::right ? right_ : left_) = inputs.fields;
  }
  body()->addInput(calc_elements::infoNote(l10n::text("oc_cl_steps"), calc_colors::blue, ui::Icon::Cube));
  connect(distance_, &NumField::changed, &model_, &ContactLensModel::setVertexDistance);
  // refresh() dereferences right_ and left_, which stay null until the loop above has run, so this
  // comes last.
  follow(model_);
}

void ContactLensCalc::refresh() {
  distance_->setValue(model_.vertexDistance());
  right_->setRx(model_.eye(ContactLensModel::Eye::right));
  left_->setRx(model_.eye(ContactLensModel::Eye::left));
  body()->setCopyText(model_.copyText());
  // The right eye's widgets always precede the left eye's, and each call supplies at least an
  // empty-result widget.
  body()->setResults(eyeResults(ContactLensModel::Eye::right) + eyeResults(ContactLensModel::Eye::left));
}

// Builds new widgets on each call, either one placeholder or a prescription card and a sphere
// tile, and leaves it to the caller to hand them to the body.
QList<QWidget*> ContactLensCalc::eyeResults(ContactLensModel::Eye eye) const {
  const std::optional<ContactLensModel::Result> r = model_.result(eye);
  if (!r) {
    return {calc_elements::emptyResult()};
  }
  const bool right = eye == ContactLensModel::Eye::right;
  const QString eyeText = l10n::text(right ? "oc_od" : "oc_os") + QStringLiteral(" · ");
  const QRgb color = right ? calc_colors::blue : calc_colors::green;
  // Created only after the check for a missing result, since it goes straight into the card below
  // and would otherwise have no place in the returned list.
  QWidget* advice = r->toricAdvised
                        ? PosUi::pill(l10n::text("oc_cl_toric_rec"), calc_colors::white, ui::Icon::Bolt)
                        : PosUi::pill(l10n::text("oc_cl_sphere_ok"), calc_colors::white, ui::Icon::Check);
  const double se = r->sphericalEquivalent;
  // The first card carries the full prescription and the advice, the second only the spherical
  // equivalent. Both give a rounded figure along with the exact one.
  return {new RxResult({.title = eyeText + l10n::text("oc_cl_toric"), .rx = r->rounded, .exact = r->exact,
                        .color = color, .primary = true, .icon = ui::Icon::Eye, .trailing = advice}),
          new ResultTile({.label = eyeText + l10n::text("oc_cl_sphere"),
                          .value = fD(ZoduzaMath::roundTo(se)) + QStringLiteral(" D"),
                          .sub = l10n::text("oc_exact", QStringList{ltr(fD(se))}), .color = color,
                          .icon = ui::Icon::Circle})};
}
