/*
 * Shows a prescription in the opposite cylinder form, next to the form entered and their shared
 * spherical equivalent. The input is one RxFields group, whose edits replace the model's whole
 * prescription at once. refresh() writes that prescription back to the fields and builds both
 * result cards and the tile from a single model result.
 */
#include "transposition_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/rx_fields.h"
#include "calc_widgets/rx_result.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"
#include "screens/sales/pos_ui.h"

namespace {

// The small label naming a prescription's cylinder form; none for a sphere.
QWidget* formPill(const Rx& rx, QRgb color) {
  // A null key gives a null widget, which refresh() passes on as a card without a label.
  const char* key = TranspositionModel::formKey(rx);
  return key ? PosUi::pill(Localizer::instance().text(QLatin1String(key)), color) : nullptr;
}

}  // namespace

TranspositionCalc::TranspositionCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_transposition_how"),
                  .formulaLines = {QStringLiteral("S′ = S + C"), QStringLiteral("C′ = −C"),
                                   QStringLiteral("α′ = α ± 90°   (1° … 180°)")}},
                 parent),
      fields_(new RxFields(model_.prescription())) {
  body()->addInput(fields_);
  body()->addInput(calc_elements::infoNote(l10n::text("oc_transposition_tip"), calc_colors::blue, ui::Icon::InfoCircle));
  connect(fields_, &RxFields::changed, &model_, &TranspositionModel::setPrescription);
  follow(model_);
}

void TranspositionCalc::refresh() {
  fields_->setRx(model_.prescription());
  body()->setCopyText(model_.copyText());
  // By the formulas on screen, +1.00 / +2.00 × 30 becomes +3.00 / −2.00 × 120. Transposing that
  // again takes 90° off, since 120 + 90 would pass 180, and returns the first form.
  const std::optional<TranspositionModel::Result> r = model_.result();
  if (!r) {
    body()->setResults({calc_elements::emptyResult()});
    return;
  }
  // One tile serves both cards because transposing keeps the equivalent: +1.00 + 2.00 / 2 and
  // +3.00 − 2.00 / 2 are both +2.00. The rounded figure is the main value and the unrounded one
  // goes below it.
  const double se = r->sphericalEquivalent;
  body()->setResults(
      {new RxResult({.title = l10n::text("oc_transposed"), .rx = r->transposed, .color = calc_colors::blue,
                     .primary = true, .icon = ui::Icon::Exchange,
                     .trailing = formPill(r->transposed, calc_colors::white)}),
       new RxResult({.title = l10n::text("oc_original"), .rx = r->original, .color = calc_colors::slate,
                     .icon = ui::Icon::FileText, .trailing = formPill(r->original, calc_colors::slate)}),
       new ResultTile({.label = l10n::text("oc_se"), .value = fD(ZoduzaMath::roundTo(se)) + QStringLiteral(" D"),
                       .sub = l10n::text("oc_exact", QStringList{ltr(fD(se))}), .color = calc_colors::amber,
                       .icon = ui::Icon::Circle})});
}
