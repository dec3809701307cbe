/*
 * Turns an age or a measured amplitude, plus a working distance, into a suggested near addition
 * with supporting tiles and an age table. Edits travel one way: a field's changed signal calls a
 * model setter, and refresh() then reads the model back into the fields, the copy text, the
 * results and the table. The widgets hold no calculation state of their own, so the model is the
 * one place to change a value. Result tiles are built anew on each refresh.
 */
#include "near_add_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/simple_table.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

namespace {

QString bandPower(double power) {
  return QString::fromStdString(ZoduzaMath::fmtPower(power, {.decimals = 2}));
}

QString dioptres(double value) {
  return fixed(value, 2) + QStringLiteral(" D");
}

}  // namespace

// The initialisers read model_ for their starting values, which works because the header declares
// model_ ahead of the field pointers. follow() comes last, when the fields that refresh()
// dereferences exist and are connected.
NearAddCalc::NearAddCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_nearadd_how"),
                  .formulaLines = {QStringLiteral("A min = 15 − 0.25 × t"), QStringLiteral("A avg = 18.5 − 0.3 × t"),
                                   QStringLiteral("A max = 25 − 0.4 × t"), QStringLiteral("Add = 100 / W − A / 2")}},
                 parent),
      age_(new NumField(l10n::text("oc_age"), model_.age(), NearAddModel::ageRules(), {.unit = l10n::text("oc_years")})),
      workingDistance_(numberField(l10n::text("oc_working_distance"), model_.workingDistance(), 5, 0, 10, 200,
                                   QStringLiteral("cm"))),
      measured_([this] {
        // The rules are filled in one by one inside a lambda that runs at once, so measured_ can
        // still be set in the initialiser list. Amplitudes run from 0 to 20 D in steps of 0.25.
        NumFieldRules rules;
        rules.step = 0.25;
        rules.decimals = 2;
        rules.min = 0.0;
        rules.max = 20.0;
        return new NumField(l10n::text("oc_measured_amp"), model_.measuredAmplitude(), rules,
                            {.unit = QStringLiteral("D"), .hint = l10n::text("oc_optional"),
                             .helpText = l10n::text("oc_measured_amp_help")});
      }()) {
  body()->addInput(calc_elements::fieldRow({age_, workingDistance_}));
  body()->addInput(measured_);
  connect(age_, &NumField::changed, &model_, &NearAddModel::setAge);
  connect(workingDistance_, &NumField::changed, &model_, &NearAddModel::setWorkingDistance);
  connect(measured_, &NumField::changed, &model_, &NearAddModel::setMeasuredAmplitude);
  follow(model_);
}

void NearAddCalc::refresh() {
  age_->setValue(model_.age());
  workingDistance_->setValue(model_.workingDistance());
  measured_->setValue(model_.measuredAmplitude());
  body()->setCopyText(model_.copyText());
  // An absent result puts the placeholder in the results area, and results() is not called.
  const std::optional<NearAddModel::Result> r = model_.result();
  body()->setResults(r ? results(*r) : QList<QWidget*>{calc_elements::emptyResult()});
  // The table is rebuilt even when there is no result, so the bands stay readable while inputs are
  // incomplete and the marked row follows the model.
  body()->setExtras({ageTable()});
}

// Dereferences the working distance without a test, so call it only while the model yields a
// result, as refresh() does.
QList<QWidget*> NearAddCalc::results(const NearAddModel::Result& result) const {
  const double distance = *model_.workingDistance();
  // Pairs an amplitude with the addition it would lead to at the current distance. By the formula
  // lines, age 50 at 40 cm has a minimum amplitude of 15 − 12.5 = 2.5 D, so the addition is 2.5 −
  // 1.25 = 1.25 D; the maximum of 5 D leaves 0, which shows the no-addition text.
  const auto amplitudeTile = [distance](const char* labelKey, double amplitude, QRgb color, ui::Icon icon) {
    const double addition = NearAddModel::additionFor(amplitude, distance);
    const QString sub = addition > 0 ? l10n::text("oc_add_is", QStringList{ltr(fD(addition) + QStringLiteral(" D"))})
                                     : l10n::text("oc_no_add");
    return new ResultTile(
        {.label = l10n::text(labelKey), .value = dioptres(amplitude), .sub = sub, .color = color, .icon = icon});
  };
  // An upper end of exactly 0 stands for an age with no usual addition, so the tile shows words
  // instead of a range from zero to zero.
  const NearAddModel::Range typical = result.typical;
  return {new ResultTile({.label = l10n::text("oc_suggested_add"),
                          .value = NearAddModel::additionText(result.suggested),
                          .sub = l10n::text(result.measured ? "oc_based_on_measured" : "oc_based_on_min"),
                          .color = calc_colors::amber, .icon = ui::Icon::Book, .highlight = true}),
          calc_elements::tileRow(
              {amplitudeTile("oc_amp_min", result.minimumAmplitude, calc_colors::red, ui::Icon::ArrowDown),
               amplitudeTile("oc_amp_avg", result.averageAmplitude, calc_colors::blue, ui::Icon::ArrowsH),
               amplitudeTile("oc_amp_max", result.maximumAmplitude, calc_colors::green, ui::Icon::ArrowUp)}),
          new ResultTile({.label = l10n::text("oc_typical_for_age"),
                          .value = typical.high != 0
                                       ? fD(typical.low) + QStringLiteral(" … ") + fD(typical.high) + QStringLiteral(" D")
                                       : l10n::text("oc_no_add"),
                          .color = calc_colors::teal, .icon = ui::Icon::Users})};
}

QWidget* NearAddCalc::ageTable() const {
  QList<QStringList> rows;
  for (const NearAddModel::AgeBand& band : NearAddModel::ageBands()) {
    // A band without an upper end is open: from 40 to 44 reads "40–44", while from 60 with no end
    // reads "60+".
    const QString ages = band.to ? QStringLiteral("%1–%2").arg(band.from).arg(*band.to)
                                 : QStringLiteral("%1+").arg(band.from);
    rows.append({ages, bandPower(band.low) + QStringLiteral(" … ") + bandPower(band.high) + QStringLiteral(" D"),
                 dioptres(NearAddModel::bandAverageAmplitude(band))});
  }
  // The index counts bands in the order of ageBands(), and the rows were appended in that same
  // order, so it serves directly as the row number. Skipping or sorting rows above would mark the
  // wrong one; no band means no marked row.
  const std::optional<std::size_t> band = model_.highlightedBand();
  return calc_elements::sectionCard(
      l10n::text("oc_age_table"), ui::Icon::Th,
      new SimpleTable({l10n::text("oc_age"), l10n::text("oc_add_range"), l10n::text("oc_amp_avg")}, rows,
                      band ? std::optional<int>(static_cast<int>(*band)) : std::nullopt, calc_colors::amber));
}
