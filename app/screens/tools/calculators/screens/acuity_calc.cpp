/*
 * Shows one acuity in every notation, next to a colour-coded category note and the chart table.
 * Input goes from the widgets to the model, and refresh() then brings the widgets, the copy text
 * and the results back in line with it. The numeric value of AcuityNotation ties the parts
 * together: it is the index in the notation choice and the key of the value field. The result
 * tiles are all derived from the MAR, whichever notation was typed.
 */
#include "acuity_calc.h"

#include <algorithm>
#include <cmath>

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/field_slot.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "calc_widgets/simple_table.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"

namespace {

// The order must match the values of AcuityNotation, because a chosen index is cast straight to
// that type and the current notation is cast back to select a caption.
QStringList notationCaptions() {
  return {QStringLiteral("6/x"), QStringLiteral("20/x"), l10n::text("oc_decimal"), QStringLiteral("LogMAR"),
          QStringLiteral("MAR")};
}

}  // namespace

QRgb AcuityCalc::categoryColor(int category) {
  static constexpr QRgb colors[] = {calc_colors::green, calc_colors::amber, 0xFFFF5722, calc_colors::red, 0xFF7F1D1D};
  // Clamping keeps the lookup inside the five colours: a category below 0 takes the first, one
  // above 4 the last.
  return colors[std::clamp(category, 0, 4)];
}

// The notation choice is built from model_, which works because the header declares model_ before
// the widget pointers. Moving it below them would read the model before it exists.
AcuityCalc::AcuityCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_va_how"),
                  .formulaLines = {QStringLiteral("MAR = x / 6 = y / 20"), QStringLiteral("V = 1 / MAR"),
                                   QStringLiteral("LogMAR = log₁₀(MAR)")}},
                 parent),
      notation_(new Segmented(l10n::text("oc_notation"), notationCaptions(), static_cast<int>(model_.notation()))),
      value_(new FieldSlot) {
  body()->addInput(notation_);
  body()->addInput(value_);
  body()->addInput(calc_elements::infoNote(l10n::text("oc_va_tip"), calc_colors::blue, ui::Icon::Bolt));
  // Choosing the shown notation again still rewrites the value in it.
  connect(notation_, &Segmented::chosen, this,
          [this](int index) { model_._setNotation(static_cast<AcuityNotation>(index)); });
  connect(value_, &FieldSlot::changed, &model_, &AcuityModel::setValue);
  follow(model_);
}

void AcuityCalc::refresh() {
  const AcuityNotation notation = model_.notation();
  notation_->setSelected(static_cast<int>(notation));
  // Prefix and input rules differ by notation, so the slot is keyed by it and given a function
  // that builds the matching field. The lambda captures the notation by value, and the current
  // model value is passed along separately as well.
  value_->place(QString::number(static_cast<int>(notation)), [this, notation] {
    return new NumField(l10n::text("oc_value"), model_.value(), AcuityModel::fieldRules(notation),
                        {.prefix = AcuityModel::prefix(notation)});
  }, model_.value());
  body()->setCopyText(model_.copyText());
  const std::optional<Acuity> acuity = model_.acuity();
  // Without an acuity a placeholder takes the place of the tiles. The chart table below is set
  // either way, so it stays available for reference while the field is empty.
  body()->setResults(acuity ? results(*acuity) : QList<QWidget*>{calc_elements::emptyResult()});
  body()->setExtras({chartTable()});
}

QList<QWidget*> AcuityCalc::results(const Acuity& acuity) const {
  // The tiles follow from this one number: a MAR of 2 is 6/12, a decimal acuity of 1 / 2 = 0.50
  // and a LogMAR of log₁₀(2) ≈ 0.30.
  const double m = acuity.mar;
  const int category = model_.category();
  // nearestLine() is dereferenced here, so this method belongs behind the check for an acuity that
  // refresh() makes.
  const QString note = model_.categoryText() + QStringLiteral("  ·  ") + l10n::text("oc_nearest_line") + ": " +
                       ltr(QStringLiteral("6/") + AcuityModel::_trim(*model_.nearestLine(), 1));
  return {calc_elements::tileRow(
              {new ResultTile({.label = l10n::text("oc_snellen_m"), .value = "6/" + AcuityModel::_trim(6 * m, 1),
                               .color = calc_colors::amber, .icon = ui::Icon::FileText, .highlight = true}),
               new ResultTile({.label = l10n::text("oc_snellen_ft"), .value = "20/" + AcuityModel::imperialDenominator(m), .color = calc_colors::blue,
                               .icon = ui::Icon::FileText, .highlight = true})}),
          calc_elements::tileRow(
              {new ResultTile({.label = l10n::text("oc_decimal"), .value = fixed(1 / m, 2),
                               .color = calc_colors::teal, .icon = ui::Icon::FileText}),
               new ResultTile({.label = QStringLiteral("LogMAR"), .value = fixed(std::log10(m), 2),
                               .color = calc_colors::violet, .icon = ui::Icon::FileText}),
               new ResultTile({.label = l10n::text("oc_mar"), .value = AcuityModel::_trim(m) + QStringLiteral("′"),
                               .color = calc_colors::slate, .icon = ui::Icon::FileText})}),
          calc_elements::infoNote(note, categoryColor(category),
                                  category == 0 ? ui::Icon::CheckCircle : ui::Icon::Warning)};
}

QWidget* AcuityCalc::chartTable() const {
  QList<QStringList> rows;
  for (const QStringList& row : AcuityModel::chartRows()) {
    rows.append(row);
  }
  // The table takes an int row while the model gives a size_t, hence the conversion; without a
  // matching row nothing is highlighted.
  const std::optional<std::size_t> row = model_.highlightRow();
  return calc_elements::sectionCard(
      l10n::text("oc_va_table"), ui::Icon::Th,
      new SimpleTable({QStringLiteral("6/x"), QStringLiteral("20/x"), l10n::text("oc_decimal"),
                       QStringLiteral("LogMAR")},
                      rows, row ? std::optional<int>(static_cast<int>(*row)) : std::nullopt, calc_colors::amber));
}
