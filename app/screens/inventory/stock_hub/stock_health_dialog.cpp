#include "screens/inventory/stock_hub/stock_health_dialog.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/stock_hub/stock_health_checks.h"
#include "screens/inventory/stock_hub/stock_hub_context.h"
#include "screens/inventory/stock_hub/stock_hub_text.h"
#include "screens/inventory/stock_hub/stock_item_row.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/stock/stock_item_list.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

QString qtyText(double value) { return l10n::leftToRight(StockUi::qty(value)); }

}  // namespace

void StockHealthDialog::open(QWidget* parent, const StockHealthCheck& check, const StockItemList& list,
                             const StockHubContext& context) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(stockHubLabel(l10n::text("stk_health_list_note", {qtyText(double(list.items.size())),
                                                                       qtyText(double(list.count))}),
                                  "note", "muted", body));
  KitButton* close = AppButtons::secondary(l10n::text("close"), {});
  close->setObjectName(QStringLiteral("healthClose"));
  auto* dialog = new AppDialog({.title = l10n::text(check.labelKey),
                                .icon = check.icon,
                                .color = check.color,
                                .child = body,
                                .actions = {close},
                                .maxWidth = 520},
                               parent);
  dialog->setObjectName(QStringLiteral("stockHealthDialog"));
  const QPointer<AppDialog> self(dialog);
  for (const StockItemBrief& item : list.items) {
    const QString money = l10n::text(
        "stk_cost_price", {l10n::leftToRight(StockUi::money(context.currency, perfMajor(item.cost))),
                           l10n::leftToRight(StockUi::money(context.currency, perfMajor(item.price)))});
    const auto openList = [self, open = context.openCategory, category = item.category] {
      if (!self) {
        return;
      }
      self->hide();
      QWidget* page = open(category, self);
      if (page) {
        QObject::connect(page, &QObject::destroyed, self, [self] { self->show(); });
      } else {
        self->show();
      }
    };
    column->addWidget(StockItemRow::build(
        item,
        {.sub = StockUi::catLabel(item.category) + QStringLiteral(" · ") + money,
         .trailing = l10n::text("stk_n_units", {qtyText(item.qty)})},
        openList, body));
  }
  close->setAction([self] {
    if (self) {
      self->close();
    }
  });
  dialog->open();
}
