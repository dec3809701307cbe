/*
 * Prices an item from its cost by markup or margin, then applies discount and tax, and shows
 * profit and the largest discount that still meets a target margin. The model holds the numbers
 * and symbol_ holds the currency sign; refresh() draws from both. Two inputs sit in slots because
 * the field inside has to be replaced, the cost when the symbol changes and the percentage when
 * the mode changes. The signals are connected to the slots, not to those fields.
 */
#include "pricing_calc.h"

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/field_slot.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/state/currency_provider.h"

namespace {

// Values are percentages, not fractions. The caller picks the ceiling: 100 for discount and tax,
// 1000 for markup, and 99 for the two margins, because their formulas divide by 1 − m, which is
// zero at 100%.
NumField* percentField(const char* labelKey, std::optional<double> value, double max) {
  NumFieldRules rules;
  rules.step = 5;
  rules.decimals = 1;
  rules.min = 0.0;
  rules.max = max;
  return new NumField(l10n::text(labelKey), value, rules, {.unit = QStringLiteral("%")});
}

QString percent(double value) {
  return fixed(value, 1) + QStringLiteral("%");
}

}  // namespace

// Accepts a null currency, which leaves the symbol empty. With cost 100 and 50%, the formula lines
// give a price of 150 as markup but 200 as margin. From 150, a 10% discount leaves 135 net and 20%
// tax makes the total 162.
PricingCalc::PricingCalc(CalcScope& scope, CurrencyProvider* currency, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_pricing_how"),
                  .formulaLines = {QStringLiteral("P = C × (1 + k)      P = C / (1 − m)"),
                                   QStringLiteral("N = P × (1 − d)      T = N × (1 + t)"),
                                   QStringLiteral("d max = 1 − C / ((1 − m*) × P)")}},
                 parent),
      symbol_(currency ? currency->currency() : QString()),
      cost_(new FieldSlot),
      mode_(new Segmented(l10n::text("oc_pricing_mode"), {l10n::text("oc_markup"), l10n::text("oc_margin")},
                          model_.marginMode() ? 1 : 0)),
      percentage_(new FieldSlot),
      discount_(percentField("oc_discount_pct", model_.discount(), 100)),
      tax_(percentField("oc_tax_pct", model_.tax(), 100)),
      target_(percentField("oc_target_margin", model_.targetMargin(), 99)) {
  body()->addInput(cost_);
  body()->addInput(mode_);
  body()->addInput(calc_elements::fieldRow({percentage_, discount_}));
  body()->addInput(calc_elements::fieldRow({tax_, target_}));
  connect(cost_, &FieldSlot::changed, &model_, &PricingModel::setCost);
  connect(mode_, &Segmented::chosen, this, [this](int index) { model_.setMarginMode(index == 1); });
  // One slot serves both percentages, so the mode is looked up when the value arrives, not when
  // the connection is made. Markup and margin are stored separately in the model.
  connect(percentage_, &FieldSlot::changed, this, [this](std::optional<double> value) {
    model_.marginMode() ? model_.setMargin(value) : model_.setMarkup(value);
  });
  connect(discount_, &NumField::changed, &model_, &PricingModel::setDiscount);
  connect(tax_, &NumField::changed, &model_, &PricingModel::setTax);
  connect(target_, &NumField::changed, &model_, &PricingModel::setTargetMargin);
  if (currency) {
    // A new symbol rebuilds what shows money; the numbers typed stay.
    connect(currency, &CurrencyProvider::currencyChanged, this, [this](const QString& symbol) {
      // The symbol has to be stored before refresh(), which reads it through placeFields() and
      // money(). The direct call is needed because a currency change alters nothing in the model.
      symbol_ = symbol;
      refresh();
    });
  }
  follow(model_);
}

QString PricingCalc::money(double amount) const {
  // With no symbol, trimming removes any blank left around the number where the symbol would
  // stand.
  return symbol_.isEmpty() ? PosUi::moneyNum(QString(), amount).trimmed() : PosUi::moneyNum(symbol_, amount);
}

void PricingCalc::placeFields() {
  // The cost field's unit is the symbol, so a new symbol builds the field anew.
  cost_->place(QStringLiteral("cost ") + symbol_, [this] {
    NumFieldRules rules;
    // Cost is given no step, unlike the percentages, which move by 5.
    rules.step = std::nullopt;
    rules.decimals = 2;
    rules.min = 0.0;
    rules.max = 100000000.0;
    return new NumField(l10n::text("oc_cost_price"), model_.cost(), rules, {.unit = symbol_});
  }, model_.cost());
  // The key differs by mode, so each mode gets a field with its own label and ceiling, and the
  // value passed along comes from the matching model entry.
  const bool margin = model_.marginMode();
  percentage_->place(margin ? QStringLiteral("oc_margin_pct") : QStringLiteral("oc_markup_pct"), [this, margin] {
    return margin ? percentField("oc_margin_pct", model_.margin(), 99)
                  : percentField("oc_markup_pct", model_.markup(), 1000);
  }, margin ? model_.margin() : model_.markup());
}

void PricingCalc::refresh() {
  placeFields();
  mode_->setSelected(model_.marginMode() ? 1 : 0);
  discount_->setValue(model_.discount());
  tax_->setValue(model_.tax());
  target_->setValue(model_.targetMargin());
  // The model receives this screen's own formatter, so copied amounts carry the same symbol and
  // grouping as the tiles.
  body()->setCopyText(model_.copyText([this](double amount) { return money(amount); }));
  const std::optional<PriceResult> r = model_.result();
  body()->setResults(r ? results(*r) : QList<QWidget*>{calc_elements::emptyResult()});
}

QList<QWidget*> PricingCalc::results(const PriceResult& result) const {
  // A loss turns the profit and margin tiles red and adds a caption under the profit; the other
  // tiles keep their colours.
  const bool loss = model_.isLoss();
  QList<QWidget*> results{
      new ResultTile({.label = l10n::text("oc_customer_pays"), .value = money(result.total),
                      .sub = l10n::text("oc_incl_tax", QStringList{ltr(money(result.tax))}),
                      .color = calc_colors::green, .icon = ui::Icon::Money, .highlight = true}),
      calc_elements::tileRow(
          {new ResultTile({.label = l10n::text("oc_selling_price"), .value = money(result.sellingPrice),
                           .sub = l10n::text("oc_before_discount"), .color = calc_colors::blue, .icon = ui::Icon::Tag}),
           new ResultTile({.label = l10n::text("oc_net_price"), .value = money(result.net),
                           .sub = ltr(QStringLiteral("− ") + money(result.discount)), .color = calc_colors::violet,
                           .icon = ui::Icon::Tag})}),
      calc_elements::tileRow(
          {new ResultTile({.label = l10n::text("oc_profit"), .value = money(result.profit),
                           .sub = loss ? std::optional<QString>(l10n::text("oc_loss")) : std::nullopt,
                           .color = loss ? calc_colors::red : calc_colors::green,
                           .icon = loss ? ui::Icon::ArrowDown : ui::Icon::LineChart}),
           new ResultTile({.label = l10n::text("oc_eff_margin"), .value = percent(result.marginPct),
                           .sub = l10n::text("oc_eff_markup") + ": " + ltr(percent(result.markupPct)),
                           .color = loss ? calc_colors::red : calc_colors::teal, .icon = ui::Icon::PieChart})})};
  // A null tile means no maximum discount is available, and the list then ends with the profit
  // row.
  if (QWidget* tile = maxDiscountTile()) {
    results.append(tile);
  }
  return results;
}

QWidget* PricingCalc::maxDiscountTile() const {
  const std::optional<PricingModel::MaxDiscount> max = model_.maxDiscount();
  if (!max) {
    return nullptr;
  }
  // Reached only once maxDiscount() has a value; the target margin is dereferenced on the strength
  // of that.
  const QString target = ltr(fixed(*model_.targetMargin(), 0));
  // With cost 100, price 150 and a 20% target, the formula gives 1 − 100 / 120 ≈ 16.7%. At a price
  // of 110 it gives 1 − 100 / 88, which is negative: the target is missed even undiscounted, so
  // the tile shows 0% and a different text.
  const bool possible = max->percent > 0;
  return new ResultTile(
      {.label = l10n::text("oc_max_discount"), .value = possible ? percent(max->percent) : QStringLiteral("0%"),
       .sub = possible ? l10n::text("oc_max_discount_sub", QStringList{target, ltr(money(max->priceFloor))})
                       : l10n::text("oc_max_discount_none", QStringList{target}),
       .color = calc_colors::amber, .icon = ui::Icon::Shield});
}
