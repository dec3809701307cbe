#include "screens/inventory/stock_hub/stock_hub_kpis.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/stock_insights.h"

QWidget* StockHubKpis::build(const StockInsights& insights, const CurrencyProvider* currency, QWidget* parent) {
  const StockValuation& totals = insights.totals;
  const auto money = [currency](qint64 minorUnits) { return StockUi::money(currency, perfMajor(minorUnits)); };
  const QString unitsAndSkus =
      l10n::text("stk_units_skus", {l10n::leftToRight(StockUi::qty(totals.units)),
                                    l10n::leftToRight(StockUi::qty(double(totals.skus)))});
  QList<QWidget*> cards{
      new StockKpiCard({.label = l10n::text("stk_stock_at_cost"),
                        .value = money(totals.cost),
                        .icon = ui::Icon::Money,
                        .color = 0xFF2563EB,
                        .sub = unitsAndSkus}),
      new StockKpiCard({.label = l10n::text("stk_retail_value"),
                        .value = money(totals.retail),
                        .icon = ui::Icon::Tag,
                        .color = 0xFF0D9488,
                        .sub = l10n::text("stk_if_all_sold")}),
      new StockKpiCard({.label = l10n::text("stk_potential_profit"),
                        .value = money(totals.profit),
                        .icon = ui::Icon::LineChart,
                        .color = 0xFF7C3AED,
                        .sub = l10n::text("stk_margin_on_retail"),
                        .badge = StockUi::pct(totals.marginPct)}),
      new StockKpiCard({.label = l10n::text("low_stock_alerts"),
                        .value = StockUi::qty(double(totals.lowStock)),
                        .icon = ui::Icon::Warning,
                        .color = 0xFFD97706,
                        .sub = l10n::text("stk_low_stock_sub")}),
      // An older backend does not count the items out of stock.
      new StockKpiCard({.label = l10n::text("stk_out_of_stock"),
                        .value = insights.basic ? StockUi::qty(std::nullopt) : StockUi::qty(double(totals.outOfStock)),
                        .icon = ui::Icon::TimesCircle,
                        .color = 0xFFDC2626,
                        .sub = l10n::text("stk_out_of_stock_sub")}),
  };
  auto* grid = new StockGrid({.children = cards, .maxColumns = 5, .gap = 12}, parent);
  grid->setObjectName(QStringLiteral("stockHubKpis"));
  return grid;
}
