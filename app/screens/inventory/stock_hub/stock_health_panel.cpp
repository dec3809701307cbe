#include "screens/inventory/stock_hub/stock_health_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_category_line.h"
#include "screens/inventory/stock_hub/stock_health_checks.h"
#include "screens/inventory/stock_hub/stock_hub_text.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/stock_insights.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

namespace {

constexpr QRgb kCyan = 0xFF0891B2;

QWidget* tile(const StockHealthCheck& check, const StockItemList& list, const StockHealthPanel::Open& onOpen) {
  const bool clean = list.count == 0;
  const QRgb color = clean ? ui::colors::positive : check.color;
  // A clean check has nothing to show.
  auto* box = new PerfCategoryLine(clean ? std::function<void()>([] {}) : [onOpen, &check] { onOpen(check); });
  box->setObjectName(QStringLiteral("healthTile_") + QLatin1String(check.key));
  box->setCursor(clean ? Qt::ArrowCursor : Qt::PointingHandCursor);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(12, 10, 12, 10);
  line->setSpacing(10);
  line->addWidget(new IconTile(clean ? ui::Icon::CheckCircle : check.icon,
                               {.side = 34,
                                .radius = 10,
                                .fill = ui::withAlpha(color, 12),
                                .glyph = QColor::fromRgba(color),
                                .glyphPixels = 16},
                               box));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(stockHubLabel(l10n::text(check.labelKey), "noteStrong", "ink", box));
  const QString status =
      clean ? l10n::text("stk_health_ok")
            : l10n::plural("stk_items_count", list.count, {l10n::leftToRight(StockUi::qty(double(list.count)))});
  texts->addWidget(stockHubLabel(status, "fine", clean ? "success" : "muted", box));
  line->addLayout(texts, 1);
  if (!clean) {
    const bool rightToLeft = box->layoutDirection() == Qt::RightToLeft;
    line->addWidget(new IconTile(rightToLeft ? ui::Icon::ChevronLeft : ui::Icon::ChevronRight,
                                 {.side = 16, .radius = 0, .glyph = QColor::fromRgba(color), .glyphPixels = 13}, box));
  }
  return box;
}

}  // namespace

QWidget* StockHealthPanel::build(const StockInsights& insights, Open onOpen, QWidget* parent) {
  QList<QWidget*> tiles;
  for (const StockHealthCheck& check : StockHealthCheck::all()) {
    tiles << tile(check, insights.dataHealth.value(QString::fromLatin1(check.key)), onOpen);
  }
  auto* panel = new StockPanel({.title = l10n::text("stk_data_health"),
                                .icon = ui::Icon::Shield,
                                .color = kCyan,
                                .child = new StockGrid({.children = tiles, .maxColumns = 4, .gap = 10}),
                                .subtitle = l10n::text("stk_data_health_sub")},
                               parent);
  panel->setObjectName(QStringLiteral("stockHubHealth"));
  return panel;
}
