/*
 * Builds the whole row in one static call: a tappable line holding a dot, a column of two texts
 * and a trailing figure. The parts are created as children of the row, so whoever owns the
 * returned widget owns them all. The figure and its tone arrive ready made in `params`, and
 * nothing is kept between calls.
 */
#include "screens/inventory/stock_hub/stock_item_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/inventory/inventory_report/perf_category_line.h"
#include "screens/inventory/inventory_report/stock_category_look.h"
#include "screens/inventory/stock_hub/stock_hub_text.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"

QWidget* StockItemRow::build(const StockItemBrief& item, const Params& params, std::function<void()> onTap,
                             QWidget* parent) {
  auto* row = new PerfCategoryLine(std::move(onTap), parent);
  row->setObjectName(QStringLiteral("stockItemRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(4, 6, 4, 6);
  line->setSpacing(10);
  const QColor color = QColor::fromRgba(StockCategoryLook::of(item.category).color);
  line->addWidget(new IconTile(ui::Icon::Circle, {.side = 10, .radius = 0, .glyph = color, .glyphPixels = 8}, row));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  auto* name = new ElidedLabel(item.name, 1, row);
  name->setObjectName(QStringLiteral("itemName"));
  name->setProperty("role", QStringLiteral("noteStrong"));
  texts->addWidget(name);
  // With `sub` empty the second line falls back to the category's label, so the row keeps two
  // lines.
  auto* sub = new ElidedLabel(params.sub.isEmpty() ? StockUi::catLabel(item.category) : params.sub, 1, row);
  sub->setProperty("role", QStringLiteral("fine"));
  sub->setProperty("tone", QStringLiteral("muted"));
  texts->addWidget(sub);
  // Stretch 1 gives the spare width to the texts, leaving the figure at the far end.
  line->addLayout(texts, 1);
  QLabel* trailing = stockHubLabel(params.trailing, "noteStrong", params.trailingTone, row);
  trailing->setObjectName(QStringLiteral("itemTrailing"));
  line->addWidget(trailing);
  return row;
}
