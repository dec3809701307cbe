#include "screens/inventory/stock_management_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

namespace {

QWidget* tileBody(const StockManagementScreen::Tile& tile, QWidget* page) {
  auto* body = new QWidget;
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(0, 6, 0, 0);
  KitButton* view = AppButtons::secondary(l10n::text("view"), [view = tile.view, page] { view(page); },
                                          {.icon = ui::Icon::ListAlt});
  view->setObjectName(tile.titleKey + QStringLiteral("View"));
  // A kind whose form is not wired yet offers no add.
  std::function<void()> adding;
  if (tile.add) {
    adding = [add = tile.add, page] { add(page); };
  }
  KitButton* add = AppButtons::primary(l10n::text("add"), std::move(adding), {.icon = ui::Icon::Plus});
  add->setObjectName(tile.titleKey + QStringLiteral("Add"));
  layout->addWidget(view);
  layout->addWidget(add);
  layout->addStretch(1);
  return body;
}

}  // namespace

StockManagementScreen::StockManagementScreen(QList<Tile> tiles, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("stockManagementScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new StockPageHeader({.title = l10n::text("Stock Control"),
                                         .subtitle = l10n::text("stock_control_subtitle"),
                                         .icon = ui::Icon::Cube},
                                        this));
  QList<QWidget*> panels;
  for (const Tile& tile : tiles) {
    panels << new StockPanel({.title = Localizer::instance().text(tile.titleKey),
                              .icon = ui::Icon::Eye,
                              .color = ui::colors::accent,
                              .child = tileBody(tile, this),
                              .subtitle = Localizer::instance().text(tile.subtitleKey)});
  }
  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 20, 20, 20);
  body->addWidget(new StockGrid({.children = panels, .maxColumns = 3}));
  body->addStretch(1);
  layout->addLayout(body, 1);
}
