/*
 * Turns one set of insights into a finished panel, with no state kept afterwards. The builder
 * makes the "view all" button, asks content() for the body and hands both to the panel. content()
 * shows an empty state when there is no 30-day data; otherwise it stacks the sales value, the
 * counts, the profit with its coverage and the two best items. Amounts and counts are wrapped left
 * to right before they reach a label, so they read correctly inside right-to-left text.
 */
#include "screens/inventory/stock_hub/stock_last30_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/stock_hub/stock_hub_context.h"
#include "screens/inventory/stock_hub/stock_hub_text.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/stock_insights.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"

namespace {

// A figure: what it counts over its value.
QWidget* mini(const QString& label, const QString& value, const char* tone, QWidget* parent) {
  // Only the value takes `tone`; the label above it stays muted.
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(stockHubLabel(label, "fine", "muted", box));
  column->addWidget(stockHubLabel(value, "panelTitle", tone, box));
  return box;
}

// The best item by one measure; a grey trophy and "—" when there is none.
QWidget* best(const QString& label, const std::optional<PerfRow>& row, const QString& figure, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(10);
  // `row` decides three things together: the icon's colour, the name or the dash, and whether a
  // figure is shown at all.
  const QColor trophy = row ? QColor::fromRgba(ui::colors::warning) : QColor(Qt::gray);
  layout->addWidget(new IconTile(ui::Icon::Flag, {.side = 20, .radius = 0, .glyph = trophy, .glyphPixels = 15}, line));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(stockHubLabel(label, "fine", "muted", line));
  auto* name = new ElidedLabel(row ? row->name : QStringLiteral("—"), 1, line);
  name->setProperty("role", QStringLiteral("noteStrong"));
  texts->addWidget(name);
  layout->addLayout(texts, 1);
  // Without a row `figure` is ignored, so callers may pass an empty string for it.
  if (row) {
    layout->addWidget(stockHubLabel(figure, "noteStrong", "ink", line));
  }
  return line;
}

// The two outcomes are exclusive: either the empty state alone or the full column. Below the check
// `last30Days` is known to be set, which makes the dereference valid.
QWidget* content(const StockInsights& insights, const StockHubContext& context, QWidget* parent) {
  if (!insights.last30Days) {
    return new StockEmpty(l10n::text("stk_basic_perf"), ui::Icon::BarChart, parent);
  }
  // These references point into `insights` and serve only while the column is built; the labels
  // receive finished strings.
  const StockPerformance& performance = *insights.last30Days;
  const PerfTotals& totals = performance.totals;
  // Takes an optional amount in minor units, so an unknown total goes through the same path as a
  // known one. perfMajor() converts it before the currency formatting, and the result is isolated
  // last so that sign, digits and symbol stay in order.
  const auto money = [&context](std::optional<qint64> minorUnits) {
    return l10n::leftToRight(StockUi::money(context.currency, perfMajor(minorUnits)));
  };
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(stockHubLabel(l10n::text("stk_sales_value"), "fine", "muted", box));
  auto* value = new FitLabel(money(totals.value), box);
  value->setObjectName(QStringLiteral("last30Value"));
  value->setProperty("role", QStringLiteral("kpiValue"));
  column->addWidget(value);

  auto* counts = new QHBoxLayout;
  // Each count has stretch 1, so the three share the row evenly. The two order counts are cast
  // because they go through the same qty() formatting as the units.
  counts->addWidget(mini(l10n::text("stk_units_sold"), l10n::leftToRight(StockUi::qty(totals.units)), "ink", box), 1);
  counts->addWidget(mini(l10n::text("stk_bills"), l10n::leftToRight(StockUi::qty(double(totals.posBills))), "ink", box), 1);
  counts->addWidget(mini(l10n::text("stk_rx_orders"), l10n::leftToRight(StockUi::qty(double(totals.rxOrders))), "ink", box),
                    1);
  column->addLayout(counts);

  // Only a known profit below zero is a loss: -250 minor units gives the danger tone, while 0 or
  // no value gives the success tone. The same flag decides below whether the price check is
  // suggested.
  const bool loss = totals.profit && *totals.profit < 0;
  auto* profitRow = new QHBoxLayout;
  QWidget* profit = mini(l10n::text("stk_gross_profit"), money(totals.profit), loss ? "danger" : "success", box);
  profit->setObjectName(QStringLiteral("last30Profit"));
  profitRow->addWidget(profit, 1);
  QWidget* coverage = new QWidget(box);
  if (totals.costCoveragePct) {
    coverage = stockHubLabel(
        l10n::text("stk_cost_coverage", {l10n::leftToRight(StockUi::pct(*totals.costCoveragePct))}), "fine", "muted",
        box);
  }
  // Stretches of 1 and 2 leave the profit about a third of the row. The coverage cell is filled
  // even when the percentage is unknown, so the profit does not spread over the full width.
  profitRow->addWidget(coverage, 2);
  column->addLayout(profitRow);

  // A loss with items costing more than they sell for is most likely a typing slip.
  if (loss && insights.dataHealth.value(QStringLiteral("cost_above_price")).count > 0) {
    auto* banner = new StockBanner(l10n::text("stk_profit_check_health"), ui::Icon::Warning, ui::colors::warning, box);
    banner->setObjectName(QStringLiteral("last30ProfitCheck"));
    column->addWidget(banner);
  }
  column->addWidget(stockHubDivider(box));
  const auto& byValue = performance.bestByValue;
  // The figure is worked out before best() runs, so the optional has to be tested here as well as
  // inside it; reading `byValue->value` without a row would be invalid.
  column->addWidget(best(l10n::text("stk_best_by_value"), byValue, byValue ? money(byValue->value) : QString(), box));
  const auto& byUnits = performance.bestByUnits;
  // The two best items are independent: they may be the same item, and either may be missing while
  // the other is shown.
  column->addWidget(best(l10n::text("stk_best_by_units"), byUnits,
                         byUnits ? l10n::text("stk_n_units", {l10n::leftToRight(StockUi::qty(byUnits->units))}) : QString(),
                         box));
  // Takes any height left over, which keeps the figures together at the top when the panel is
  // stretched to match a neighbour.
  column->addStretch(1);
  return box;
}

}  // namespace

QWidget* StockLast30Panel::build(const StockInsights& insights, const StockHubContext& context, QWidget* parent) {
  // A text button: no fill, no border.
  auto* viewAll = new KitButton(l10n::text("stk_view_all"),
                                {.content = QColor::fromRgba(ui::colors::positive), .minHeight = 30, .padding = 8});
  viewAll->setObjectName(QStringLiteral("last30ViewAll"));
  // The button runs the context's own callback, so this panel needs to know nothing about how the
  // report is opened.
  viewAll->setAction(context.openPerformance);
  // The body is built without a parent and passed in with the button, leaving the panel to place
  // both.
  auto* panel = new StockPanel({.title = l10n::text("stk_last_30_days"),
                                .icon = ui::Icon::BarChart,
                                .color = ui::colors::positive,
                                .child = content(insights, context, nullptr),
                                .subtitle = l10n::text("stk_last_30_sub"),
                                .trailing = viewAll},
                               parent);
  panel->setObjectName(QStringLiteral("stockHubLast30"));
  return panel;
}
