/*
 * Builds the on-screen report from one audit, top to bottom in a single column: the figures for
 * realised sales with a banner on their cost, the capital in unsold stock with a notice when stock
 * alerts exist, and the table of categories. The constructor sets the order, and the two grid
 * methods make the cards and keep them in members besides handing them to the grid. Whether costs
 * were recorded decides both the banner and whether profit and margin are shown as figures, so
 * those two places must follow the same flag.
 */
#include "screens/inventory/inventory_report/stock_financial_report_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/inventory/inventory_report/stock_financial_category_table.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/financial_audit.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"

namespace {

// The leading FF is the alpha byte; it must stay, because the section icons' colours are read with
// their alpha.
constexpr QRgb kCyan = 0xFF0891B2;
constexpr QRgb kTeal = 0xFF0D9488;

// The title takes all the spare width, so the icon keeps its 20 pixels at the start of the line.
QWidget* sectionTitle(const QString& text, ui::Icon icon, QRgb color, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 0);
  line->setSpacing(8);
  // fromRgba keeps the colour's alpha; the plain QColor constructor from a QRgb would ignore it.
  line->addWidget(new IconTile(icon, {.side = 20, .glyph = QColor::fromRgba(color), .glyphPixels = 18}, row));
  auto* title = new QLabel(text, row);
  title->setProperty("role", QStringLiteral("sectionTitle"));
  title->setProperty("tone", QStringLiteral("ink"));
  line->addWidget(title, 1);
  return row;
}

}  // namespace

StockFinancialReportBody::StockFinancialReportBody(const FinancialAudit& audit, const QString& symbol,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("stockFinancialReportBody"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  column->addWidget(
      sectionTitle(l10n::text("realized_sales_cash_profit_section"), ui::Icon::Money, ui::colors::positive, this));
  column->addWidget(realizedGrid(audit, symbol));
  // One of the two banners is always present: an informative note when costs were recorded,
  // otherwise a warning that explains the dashes in the cards above it.
  cogsBanner_ = audit.cogsRecorded
                    ? new StockBanner(l10n::text("stk_fin_note"), ui::Icon::InfoCircle, ui::colors::accent, this)
                    : new StockBanner(l10n::text("stk_fin_no_cogs"), ui::Icon::InfoCircle, ui::colors::warning, this);
  column->addWidget(cogsBanner_);

  column->addWidget(sectionTitle(l10n::text("unsold_stock_capital_section"), ui::Icon::Archive, ui::colors::accent, this));
  column->addWidget(capitalGrid(audit, symbol));
  // One alert of either kind is enough, and the text then gives both counts, so one of them may
  // read 0. With both at zero no banner is made and the column closes up.
  if (audit.lowStockAlerts > 0 || audit.deadStockAlerts > 0) {
    stockNotice_ = new StockBanner(l10n::text("inventory_audit_notice", {l10n::leftToRight(QString::number(audit.lowStockAlerts)),
                                                                         l10n::leftToRight(QString::number(audit.deadStockAlerts))}),
                                   ui::Icon::Warning, ui::colors::warning, this);
    column->addWidget(stockNotice_);
  }

  // Held in a variable because begin and end must come from the same container; calling
  // categoryBreakdown twice could pair iterators of two different results.
  const auto breakdown = audit.categoryBreakdown();
  const QList<CategoryFinancialStats> rows(breakdown.begin(), breakdown.end());
  // Made without a parent and passed on as the panel's child. The panel's subtitle counts the same
  // `rows`, so the number shown matches what the table was given.
  table_ = new StockFinancialCategoryTable(rows, symbol);
  column->addWidget(new StockPanel(
      {.title = l10n::text("category_valuation_wac_comparison"),
       .icon = ui::Icon::Th,
       .color = ui::colors::aside,
       .child = table_,
       .subtitle = l10n::text("showing_inventory_categories", {l10n::leftToRight(QString::number(rows.size()))})},
      this));
  // Takes up the height left over, so the sections stay together at the top instead of spreading
  // over a tall window.
  column->addStretch(1);
}

// The cards stand in the order listed here. Revenue, cost and units sold are shown whatever was
// recorded; only net profit and margin depend on the recorded cost. The profit's colour follows
// its sign: below zero it is the danger colour, while zero counts as no loss and stays cyan.
QWidget* StockFinancialReportBody::realizedGrid(const FinancialAudit& audit, const QString& symbol) {
  // Amounts arrive as whole minor units and pass through TypedMoney::units before they are
  // formatted; a new money card should use this too, so that all are converted alike.
  const auto money = [&symbol](qint64 minorUnits) { return StockUi::money(symbol, TypedMoney::units(minorUnits)); };
  // Stands in for a profit or margin that cannot be told without recorded costs; a 0 there would
  // read as a real result.
  const QString absent = QStringLiteral("\u2014");
  const bool recorded = audit.cogsRecorded;
  // The revenue card names the number of bills only from one bill up; with none it falls back to a
  // general line instead of speaking of 0 bills.
  realized_ = {
      new StockKpiCard({.label = l10n::text("actual_sales_revenue"),
                        .value = money(audit.actualTotalRevenue),
                        .icon = ui::Icon::Money,
                        .color = ui::colors::positive,
                        .sub = audit.revenueBills < 1
                                   ? l10n::text("total_sales_money_collected")
                                   : l10n::text("stk_fin_revenue_sub", {l10n::leftToRight(QString::number(audit.revenueBills))})}),
      new StockKpiCard({.label = l10n::text("sold_stock_cogs_cost"),
                        .value = money(audit.actualTotalCOGS),
                        .icon = ui::Icon::Tag,
                        .color = ui::colors::warning,
                        .sub = l10n::text("purchase_cost_sold_items")}),
      new StockKpiCard({.label = l10n::text("realized_net_cash_profit"),
                        .value = recorded ? money(audit.realizedNetProfit) : absent,
                        .icon = ui::Icon::LineChart,
                        .color = audit.realizedNetProfit < 0 ? ui::colors::danger : kCyan,
                        .sub = l10n::text("actual_cash_profit_pocket")}),
      new StockKpiCard({.label = l10n::text("realized_profit_margin"),
                        .value = recorded ? StockUi::pct(audit.realizedProfitMarginPct) : absent,
                        .icon = ui::Icon::PieChart,
                        .color = ui::colors::aside,
                        .sub = l10n::text("actual_markup_profit_pct")}),
      new StockKpiCard({.label = l10n::text("physical_units_sold"),
                        .value = l10n::text("units_count", {l10n::leftToRight(QString::number(audit.actualItemsSold))}),
                        .icon = ui::Icon::ShoppingBag,
                        .color = ui::colors::accent,
                        .sub = l10n::text("items_sold_in_period")})};
  // The cards were made without a parent and reach the grid here. Five columns at most lets all
  // five stand on one line.
  return new StockGrid({.children = {realized_.begin(), realized_.end()}, .maxColumns = 5, .gap = 12}, this);
}

// Unlike the realised figures, these four never give way to a dash: they do not depend on whether
// the cost of sold items was recorded.
QWidget* StockFinancialReportBody::capitalGrid(const FinancialAudit& audit, const QString& symbol) {
  const auto money = [&symbol](qint64 minorUnits) { return StockUi::money(symbol, TypedMoney::units(minorUnits)); };
  capital_ = {new StockKpiCard({.label = l10n::text("locked_capital_investment"),
                                .value = money(audit.totalInvestment),
                                .icon = ui::Icon::Building,
                                .color = ui::colors::accent,
                                .sub = l10n::text("money_tied_unsold_stock")}),
              new StockKpiCard({.label = l10n::text("expected_retail_value"),
                                .value = money(audit.projectedRevenue),
                                .icon = ui::Icon::Tag,
                                .color = kTeal,
                                .sub = l10n::text("potential_sales_value_stock")}),
              new StockKpiCard({.label = l10n::text("projected_gross_profit"),
                                .value = money(audit.projectedProfit),
                                .icon = ui::Icon::LineChart,
                                .color = ui::colors::positive,
                                .sub = l10n::text("margin_if_100_sold")}),
              new StockKpiCard({.label = l10n::text("stock_markup_margin"),
                                .value = StockUi::pct(audit.overallMarginPercentage),
                                .icon = ui::Icon::PieChart,
                                .color = ui::colors::warning,
                                .sub = l10n::text("average_markup_margin_ratio")})};
  // The limit of four columns matches the four cards, so a card added above would start a second
  // line unless it is raised too.
  return new StockGrid({.children = {capital_.begin(), capital_.end()}, .maxColumns = 4, .gap = 12}, this);
}
