#include "screens/inventory/stock_hub/stock_category_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_category_line.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/inventory_report/stock_category_look.h"
#include "screens/inventory/stock_hub/stock_hub_context.h"
#include "screens/inventory/stock_hub/stock_hub_text.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_share_bar.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/stock_insights.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"
#include "widgets/app_pill.h"

namespace {

// "3 low · 1 out", or only the low ones where the snapshot does not count the others;
// nothing when the category has no alert.
QWidget* alertPill(const StockValuation& figures, bool basic, QWidget* parent) {
  if (figures.lowStock <= 0 && (basic || figures.outOfStock <= 0)) {
    return nullptr;
  }
  const QString low = l10n::leftToRight(QString::number(figures.lowStock));
  const QString text = basic ? l10n::text("stk_low_n", {low})
                             : l10n::text("stk_low_out", {low, l10n::leftToRight(QString::number(figures.outOfStock))});
  auto* pill = new AppPill(text, ui::colors::warning, std::nullopt, parent);
  pill->setObjectName(QStringLiteral("categoryAlert"));
  return pill;
}

QWidget* categoryRow(const QString& key, const StockInsights& insights, const StockHubContext& context,
                     QWidget* parent) {
  const StockCategoryLook look = StockCategoryLook::of(key);
  const StockValuation figures = insights.categories.value(key);
  const auto money = [&context](qint64 minorUnits) {
    return l10n::leftToRight(StockUi::money(context.currency, perfMajor(minorUnits)));
  };
  auto* row = new PerfCategoryLine([open = context.openCategory, key, parent] { open(key, parent); }, parent);
  row->setObjectName(QStringLiteral("categoryRow_") + key);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(2, 8, 2, 8);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new IconTile(look.icon,
                              {.side = 38,
                               .radius = 10,
                               .fill = ui::withAlpha(look.color, 12),
                               .glyph = QColor::fromRgba(look.color),
                               .glyphPixels = 18},
                              row));
  top->addWidget(stockHubLabel(StockUi::catLabel(key), "noteStrong", "ink", row), 1);
  if (QWidget* pill = alertPill(figures, insights.basic, row)) {
    top->addWidget(pill);
  }
  top->addWidget(stockHubLabel(money(figures.cost), "noteStrong", "ink", row));
  column->addLayout(top);
  const double share = insights.totals.cost > 0 ? double(figures.cost) / double(insights.totals.cost) : 0;
  auto* bar = new StockShareBar(share, look.color, 6, row);
  bar->setObjectName(QStringLiteral("categoryShare"));
  column->addWidget(bar);
  auto* under = new QHBoxLayout;
  under->addWidget(stockHubLabel(l10n::text("stk_units_skus", {l10n::leftToRight(StockUi::qty(figures.units)),
                                                                l10n::leftToRight(StockUi::qty(double(figures.skus)))}),
                                 "fine", "muted", row),
                   1);
  under->addWidget(stockHubLabel(
      l10n::text("stk_retail_margin", {money(figures.retail), l10n::leftToRight(StockUi::pct(figures.marginPct))}),
      "fine", "muted", row));
  column->addLayout(under);
  return row;
}

}  // namespace

QWidget* StockCategoryPanel::build(const StockInsights& insights, const StockHubContext& context, QWidget* parent) {
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QStringList& keys = StockCategoryLook::keys();
  for (const QString& key : keys) {
    column->addWidget(categoryRow(key, insights, context, rows));
    if (key != keys.last()) {
      column->addWidget(stockHubDivider(rows));
    }
  }
  column->addStretch(1);
  auto* panel = new StockPanel({.title = l10n::text("stk_stock_by_category"),
                                .icon = ui::Icon::PieChart,
                                .color = 0xFF2563EB,
                                .child = rows,
                                .subtitle = l10n::text("stk_stock_by_category_sub")},
                               parent);
  panel->setObjectName(QStringLiteral("stockHubCategories"));
  return panel;
}
