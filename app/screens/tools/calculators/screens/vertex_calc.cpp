/*
 * Recalculates the prescriptions of both eyes for a change in vertex distance. The mode chooses
 * between a single distance and a from/to pair, and the other input is hidden while the model
 * keeps its value. The inputs write to the model, and refresh() copies the model back to them,
 * then asks eyeResult() for each eye and notes() for the remarks below. The eyes share mode and
 * distances but have separate prescriptions and results.
 */
#include "vertex_calc.h"

#include <cmath>

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/rx_fields.h"
#include "calc_widgets/rx_result.h"
#include "calc_widgets/segmented.h"
#include "eye_inputs.h"
#include "l10n/localizer.h"

namespace {

// The rules shared by the three distance fields: 0 to 40 mm in steps of 1, with one decimal. Zero
// has to be allowed, since it stands for the cornea itself.
NumField* vertexField(const char* labelKey, std::optional<double> value) {
  NumFieldRules rules;
  rules.step = 1;
  rules.decimals = 1;
  rules.min = 0.0;
  rules.max = 40.0;
  return new NumField(l10n::text(labelKey), value, rules, {.unit = QStringLiteral("mm")});
}

}  // namespace

// The segments must stay in the order of the VertexMode values, as the mode is cast to a segment
// number here and in refresh(), and back when a segment is chosen.
VertexCalc::VertexCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_vertex_how"),
                  .formulaLines = {QStringLiteral("Fc = F / (1 − d·F)"), QStringLiteral("d = (d₁ − d₂) / 1000   (m)"),
                                   QStringLiteral("F₁ = S,  F₂ = S + C   →   S′ = F₁′,  C′ = F₂′ − F₁′")},
                  .inputsFlex = 6,
                  .resultsFlex = 5},
                 parent),
      mode_(new Segmented(l10n::text("oc_mode"),
                          {l10n::text("oc_mode_spec_to_cl"), l10n::text("oc_mode_cl_to_spec"),
                           l10n::text("oc_mode_custom")},
                          static_cast<int>(model_.mode()))),
      distance_(vertexField("oc_vertex_distance", model_.distance())),
      from_(vertexField("oc_from_vertex", model_.fromDistance())),
      to_(vertexField("oc_to_vertex", model_.toDistance())),
      customRow_(calc_elements::fieldRow({from_, to_})) {
  body()->addInput(mode_);
  body()->addInput(distance_);
  body()->addInput(customRow_);
  for (const VertexModel::Eye eye : {VertexModel::Eye::right, VertexModel::Eye::left}) {
    // The handler captures eye by value because it runs long after the loop variable is gone.
    // right_ and left_ are null until this loop has filled them, and refresh() uses both
    // unchecked, so the loop has to come before any refresh.
    const EyeInputs inputs = eyeInputs([this, eye](const EyeRx& rx) { model_.setEye(eye, rx); }, model_.eye(eye),
                                       eye == VertexModel::Eye::right);
    body()->addInput(inputs.heading);
    body()->addInput(inputs.fields);
    (eye == VertexModel::Eye::right ? right_ : left_) = inputs.fields;
  }
  connect(mode_, &Segmented::chosen, this, [this](int index) { model_.setMode(static_cast<VertexMode>(index)); });
  connect(distance_, &NumField::changed, &model_, &VertexModel::setDistance);
  connect(from_, &NumField::changed, &model_, &VertexModel::setFromDistance);
  connect(to_, &NumField::changed, &model_, &VertexModel::setToDistance);
  follow(model_);
}

void VertexCalc::refresh() {
  const bool custom = model_.mode() == VertexMode::custom;
  mode_->setSelected(static_cast<int>(model_.mode()));
  distance_->setValue(model_.distance());
  from_->setValue(model_.fromDistance());
  to_->setValue(model_.toDistance());
  // The single distance and the from/to pair take turns, so exactly one of them is on show in each
  // mode.
  distance_->setVisible(!custom);
  customRow_->setVisible(custom);
  right_->setRx(model_.eye(VertexModel::Eye::right));
  left_->setRx(model_.eye(VertexModel::Eye::left));
  body()->setCopyText(model_.copyText());
  QList<QWidget*> results{eyeResult(VertexModel::Eye::right), eyeResult(VertexModel::Eye::left)};
  results.append(notes());
  body()->setResults(results);
}

// Each eye stands alone: one can show the empty state while the other has a result. By the
// formulas on screen, −8.00 / −2.00 moved from 12 mm to 0 has meridians of −8 / 1.096 = −7.30 and
// −10 / 1.12 = −8.93, so the new cylinder is −1.63. The card gets both the rounded and the exact
// prescription.
QWidget* VertexCalc::eyeResult(VertexModel::Eye eye) const {
  const std::optional<Rx> exact = model_.result(eye);
  if (!exact) {
    return calc_elements::emptyResult();
  }
  const bool right = eye == VertexModel::Eye::right;
  return new RxResult({.title = l10n::text(right ? "oc_od" : "oc_os"), .rx = exact->rounded(), .exact = exact,
                       .color = right ? calc_colors::blue : calc_colors::green, .primary = true,
                       .icon = ui::Icon::Eye});
}

QList<QWidget*> VertexCalc::notes() const {
  QList<QWidget*> notes;
  // Relies on shiftText() holding a value whenever shift() does. A shift of exactly zero takes the
  // down arrow.
  if (const std::optional<double> shift = model_.shift()) {
    notes.append(calc_elements::infoNote(*model_.shiftText(), calc_colors::violet,
                                         *shift >= 0 ? ui::Icon::ArrowDown : ui::Icon::ArrowUp));
  }
  // This note is added with or without a shift, so the list is never empty.
  const bool significant = model_.isSignificant();
  notes.append(calc_elements::infoNote(l10n::text(significant ? "oc_vertex_significant" : "oc_vertex_minor"),
                                       significant ? calc_colors::amber : calc_colors::green,
                                       significant ? ui::Icon::Warning : ui::Icon::CheckCircle));
  return notes;
}
