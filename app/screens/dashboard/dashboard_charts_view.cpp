/*
 * Builds two cards from one KpiRecord: the weekly revenue line and the cash-flow ring with its
 * legend. The constructor makes both panels and sets them side by side; ringBody() supplies the
 * ring card's content, which is a message when CashFlowShares::of() gives nothing. The legend
 * takes its colours and per cents from the same sources as the ring, so the two agree.
 */
#include "screens/dashboard/dashboard_charts_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/dashboard/cash_flow_ring_chart.h"
#include "screens/dashboard/revenue_line_chart.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"

namespace {

constexpr double kCardHeight = 320;

QWidget* legendRow(QRgb color, const QString& label, int percent, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* dot = new IconTile(ui::Icon::Circle, {.side = 12, .radius = 0, .glyph = QColor::fromRgba(color), .glyphPixels = 11},
                           row);
  auto* name = new QLabel(label, row);
  name->setProperty("role", QStringLiteral("note"));
  name->setProperty("tone", QStringLiteral("text"));
  auto* share = new QLabel(l10n::leftToRight(QStringLiteral("%1%").arg(percent)), row);
  share->setProperty("role", QStringLiteral("noteStrong"));
  share->setProperty("tone", QStringLiteral("ink"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(dot);
  // The name takes the spare width, which pushes the per cents to the far edge of the legend.
  layout->addWidget(name, 1);
  layout->addWidget(share);
  return row;
}

}  // namespace

DashboardChartsView::DashboardChartsView(const KpiRecord& record, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dashboardChartsView"));
  auto* line = new StockPanel({.title = l10n::text("weekly_revenue_progression"),
                               .icon = ui::Icon::LineChart,
                               .color = ui::colors::accent,
                               .child = new RevenueLineChart(record.weeklyRevenue),
                               .subtitle = l10n::text("monthly_sales_tracked")},
                              this);
  auto* ring = new StockPanel({.title = l10n::text("cash_flow_composition"),
                               .icon = ui::Icon::PieChart,
                               .color = ui::colors::navy,
                               .child = ringBody(record),
                               .subtitle = l10n::text("ratio_inflows_outflows")},
                              this);
  for (QWidget* card : {static_cast<QWidget*>(line), static_cast<QWidget*>(ring)}) {
    card->setMinimumHeight(static_cast<int>(kCardHeight));
  }
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(line, 6);
  layout->addWidget(ring, 4);
}

// The widget returned has no parent yet; the constructor hands it to the StockPanel as its child.
QWidget* DashboardChartsView::ringBody(const KpiRecord& record) {
  const std::optional<std::array<CashFlowShare, 3>> shares =
      CashFlowShares::of(record.totalCashIn, record.storeExpenses);
  if (!shares) {
    return new StockEmpty(l10n::text("dash_no_cash_flow"), ui::Icon::PieChart);
  }
  auto* body = new QWidget;
  auto* legend = new QVBoxLayout;
  legend->setSpacing(10);
  // This stretch and the one after the rows share the spare height, which keeps the legend centred
  // beside the ring.
  legend->addStretch(1);
  // Same order as CashFlowShares::of() fills its array and as kColors. Changing one without the
  // others would put a name beside the wrong colour or figure.
  const QString names[] = {l10n::text("cash_inflows"), l10n::text("cash_outflows"), l10n::text("store_expenses")};
  for (std::size_t i = 0; i < shares->size(); ++i) {
    legend->addWidget(legendRow(CashFlowRingChart::kColors[i], names[i], (*shares)[i].percent, body));
  }
  legend->addStretch(1);
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  // Three parts to two: of 512 pixels the gap takes 12, leaving about 300 for the ring and 200 for
  // the legend if their minimum sizes allow it.
  layout->addWidget(new CashFlowRingChart(*shares, body), 3);
  layout->addLayout(legend, 2);
  return body;
}
