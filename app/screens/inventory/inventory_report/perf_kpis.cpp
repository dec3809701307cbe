/*
 * Turns a report model into a grid of five cards. Sales value, units, cost and profit come from
 * the model's own totals, while the bill count and both prescription figures come from the totals
 * of the loaded data. Amounts pass through one helper that scales minor units before formatting,
 * and a basic report blanks the figures it cannot give.
 */
#include "screens/inventory/inventory_report/perf_kpis.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/inventory_report/product_performance_model.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"

namespace {

constexpr QRgb kTeal = 0xFF0D9488;

}  // namespace

QWidget* PerfKpis::build(const ProductPerformanceModel& model, const CurrencyProvider* currency, QWidget* parent) {
  const PerfTotals totals = model.totals();
  // Before a report is loaded data() is null, so default totals stand in and the cards can still
  // be built.
  const PerfTotals overall = model.data() ? model.data()->totals : PerfTotals{};
  const bool basic = model.basic();
  // Takes minor units, so 12345 is formatted as 123.45; a missing amount is passed on as missing,
  // not as zero.
  const auto money = [currency](std::optional<qint64> minorUnits) {
    return StockUi::money(currency, perfMajor(minorUnits));
  };
  const auto qty = [](double count) { return StockUi::qty(count); };
  const QString absent = QStringLiteral("\u2014");
  QList<QWidget*> cards;
  cards << new StockKpiCard({.label = l10n::text("stk_sales_value"),
                             .value = money(totals.value),
                             .icon = ui::Icon::Money,
                             .color = ui::colors::accent,
                             .sub = basic ? QString() : l10n::text("stk_value_sub", {l10n::leftToRight(qty(double(overall.posBills)))})});
  cards << new StockKpiCard({.label = l10n::text("stk_units_sold"),
                             .value = qty(totals.units),
                             .icon = ui::Icon::Cube,
                             .color = kTeal,
                             .sub = l10n::text("stk_units_sub", {l10n::leftToRight(qty(double(model.rows().size())))})});
  // A basic report shows a dash here instead of an amount, so that an absent cost is not read as
  // zero. The coverage note depends only on whether the percentage exists.
  cards << new StockKpiCard(
      {.label = l10n::text("stk_col_cost"),
       .value = basic ? absent : money(totals.cost),
       .icon = ui::Icon::ShoppingBag,
       .color = ui::colors::warning,
       .sub = totals.costCoveragePct ? l10n::text("stk_cost_coverage", {l10n::leftToRight(StockUi::pct(totals.costCoveragePct))}) : QString()});
  // Profit is tested for presence before it is read: -1 gives the danger colour, while zero and a
  // missing profit both give the positive one. The badge appears only with a margin.
  cards << new StockKpiCard({.label = l10n::text("stk_gross_profit"),
                             .value = money(totals.profit),
                             .icon = ui::Icon::LineChart,
                             .color = totals.profit && *totals.profit < 0 ? ui::colors::danger : ui::colors::positive,
                             .sub = l10n::text("stk_profit_sub"),
                             .badge = totals.marginPct ? StockUi::pct(totals.marginPct) : QString()});
  cards << new StockKpiCard(
      {.label = l10n::text("stk_rx_orders"),
       .value = basic ? absent : qty(double(overall.rxOrders)),
       .icon = ui::Icon::FileText,
       .color = ui::colors::aside,
       .sub = basic ? QString() : l10n::text("stk_rx_orders_sub", {l10n::leftToRight(money(overall.rxOrderValue))})});
  // Five columns at most, one for each card.
  auto* grid = new StockGrid({.children = cards, .maxColumns = 5, .gap = 12}, parent);
  grid->setObjectName(QStringLiteral("perfKpis"));
  return grid;
}
