/*
 * Puts a CalcBody edge to edge in the widget and ties the model's change signal to refresh(), so a
 * derived calculator only builds its inputs and implements that one method.
 */
#include "calc_screen.h"

#include <QVBoxLayout>

#include "calc_widgets/num_field.h"
#include "calc_widgets/segmented.h"
#include "l10n/localizer.h"
#include "models/calc_model.h"

CalcScreen::CalcScreen(CalcScope& scope, const CalcBodySpec& spec, QWidget* parent)
    : QWidget(parent), body_(new CalcBody(scope, spec, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_);
}

void CalcScreen::follow(CalcModel& model) {
  // refresh() is implemented by the derived class, so follow() has to run from the derived
  // constructor, after the fields that refresh() touches have been created.
  connect(&model, &CalcModel::changed, this, [this] { refresh(); });
  refresh();
}

Segmented* CalcScreen::eyeSelector(bool rightEye) {
  return Segmented::yesNo(l10n::text("oc_eye"), l10n::text("oc_od"), l10n::text("oc_os"), rightEye);
}

NumField* CalcScreen::numberField(const QString& label, std::optional<double> value, double step, int decimals,
                                  double min, double max, const QString& unit) {
  NumFieldRules rules;
  rules.step = step;
  rules.decimals = decimals;
  rules.min = min;
  rules.max = max;
  return new NumField(label, value, rules, {.unit = unit});
}
