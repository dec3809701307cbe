#include "screens/inventory/stock_hub/stock_attention_panels.h"

#include <QLocale>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/stock_hub/stock_hub_context.h"
#include "screens/inventory/stock_hub/stock_item_row.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/stock_insights.h"
#include "ui/colors.h"
#include "widgets/app_pill.h"

namespace {

QString number(double value) { return l10n::leftToRight(StockUi::qty(value)); }

QWidget* countBadge(qint64 count, QRgb color) {
  auto* badge = new AppPill(l10n::leftToRight(QString::number(count)), color);
  badge->setObjectName(QStringLiteral("countBadge"));
  return badge;
}

// The first items of a list as rows, or the empty state when it has none.
QWidget* itemRows(const StockItemList& list, const QString& emptyKey, ui::Icon emptyIcon,
                  const std::function<StockItemRow::Params(const StockItemBrief&)>& rowOf,
                  const StockHubContext& context) {
  if (list.items.empty()) {
    return new StockEmpty(Localizer::instance().text(emptyKey), emptyIcon);
  }
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const std::size_t shown = std::min<std::size_t>(list.items.size(), StockAttentionPanels::kItemsShown);
  for (std::size_t index = 0; index < shown; ++index) {
    const StockItemBrief& item = list.items[index];
    column->addWidget(StockItemRow::build(item, rowOf(item),
                                          [open = context.openCategory, category = item.category, rows] {
                                            open(category, rows);
                                          },
                                          rows));
  }
  column->addStretch(1);
  return rows;
}

QString slowSubLine(const StockItemBrief& item) {
  const QString separator = QStringLiteral(" · ");
  if (!item.lastSold) {
    return QStringList{StockUi::catLabel(item.category), l10n::text("stk_never_sold"),
                       l10n::text("stk_n_units", {number(item.qty)})}
        .join(separator);
  }
  const QString date = QLocale(QLocale::English, QLocale::UnitedStates).toString(item.lastSold->date(), "d MMM yyyy");
  return StockUi::catLabel(item.category) + separator + l10n::text("stk_last_sold", {l10n::leftToRight(date)});
}

}  // namespace

QWidget* StockAttentionPanels::low(const StockInsights& insights, const StockHubContext& context, QWidget* parent) {
  QWidget* rows = itemRows(
      insights.lowStock, QStringLiteral("stk_no_low_stock"), ui::Icon::CheckCircle,
      [](const StockItemBrief& item) {
        return StockItemRow::Params{.trailing = l10n::text("stk_qty_min", {number(item.qty), number(item.minLevel)}),
                                    .trailingTone = "warning"};
      },
      context);
  auto* panel = new StockPanel({.title = l10n::text("low_stock_alerts"),
                                .icon = ui::Icon::Warning,
                                .color = ui::colors::warning,
                                .child = rows,
                                .subtitle = l10n::text("stk_low_stock_sub"),
                                .trailing = countBadge(insights.lowStock.count, ui::colors::warning)},
                               parent);
  panel->setObjectName(QStringLiteral("stockHubLow"));
  return panel;
}

QWidget* StockAttentionPanels::out(const StockInsights& insights, const StockHubContext& context, QWidget* parent) {
  QWidget* rows = itemRows(
      insights.outOfStock, QStringLiteral("stk_no_out_of_stock"), ui::Icon::CheckCircle,
      [](const StockItemBrief& item) {
        return StockItemRow::Params{.trailing = number(item.qty), .trailingTone = "danger"};
      },
      context);
  auto* panel = new StockPanel({.title = l10n::text("stk_out_of_stock"),
                                .icon = ui::Icon::TimesCircle,
                                .color = ui::colors::danger,
                                .child = rows,
                                .subtitle = l10n::text("stk_out_of_stock_sub"),
                                .trailing = countBadge(insights.outOfStock.count, ui::colors::danger)},
                               parent);
  panel->setObjectName(QStringLiteral("stockHubOut"));
  return panel;
}

QWidget* StockAttentionPanels::slow(const StockInsights& insights, const StockHubContext& context, QWidget* parent) {
  const QString title = l10n::text("stk_slow_movers", {l10n::leftToRight(QString::number(insights.slowMoverDays))});
  StockPanel* panel = nullptr;
  if (!insights.slowMoversAvailable) {
    panel = new StockPanel({.title = title,
                            .icon = ui::Icon::History,
                            .color = ui::colors::aside,
                            .child = new StockEmpty(l10n::text("stk_slow_unavailable"), ui::Icon::ChainBroken)},
                           parent);
  } else {
    const auto money = [&context](qint64 minorUnits) {
      return l10n::leftToRight(StockUi::money(context.currency, perfMajor(minorUnits)));
    };
    QWidget* rows = itemRows(
        insights.slowMovers, QStringLiteral("stk_no_slow"), ui::Icon::CheckCircle,
        [&money](const StockItemBrief& item) {
          return StockItemRow::Params{.sub = slowSubLine(item), .trailing = money(item.capital), .trailingTone = "ink"};
        },
        context);
    panel = new StockPanel(
        {.title = title,
         .icon = ui::Icon::History,
         .color = ui::colors::aside,
         .child = rows,
         .subtitle = l10n::plural("stk_slow_movers_sub", insights.slowMovers.count,
                                  {number(double(insights.slowMovers.count)), money(insights.slowMoverCapital)}),
         .trailing = countBadge(insights.slowMovers.count, ui::colors::aside)},
        parent);
  }
  panel->setObjectName(QStringLiteral("stockHubSlow"));
  return panel;
}
