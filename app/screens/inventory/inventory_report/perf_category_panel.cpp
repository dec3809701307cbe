/*
 * Builds the category panel as a snapshot of the model: the figures, the share bars and the
 * selected line are read once, and nothing here updates them later. A tap goes back to the model
 * through a queued call, and a new selection shows when the panel is built again. The model must
 * have its data by then, as each line reads the totals from it.
 */
#include "screens/inventory/inventory_report/perf_category_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_category_line.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/inventory_report/perf_period.h"
#include "screens/inventory/inventory_report/product_performance_model.h"
#include "screens/inventory/inventory_report/stock_category_look.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_share_bar.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

namespace {

// The text is forced to plain, as QLabel would otherwise guess and could read one with tags in it
// as rich text.
QLabel* plainLabel(const QString& text, const char* role, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setProperty("role", QString::fromLatin1(role));
  return label;
}

QWidget* categoryLine(ProductPerformanceModel& model, const QString& key, const CurrencyProvider* currency,
                      QWidget* parent) {
  const StockCategoryLook look = StockCategoryLook::of(key);
  // The data is dereferenced without a test, so the model has to hold it before the panel is
  // built.
  const StockPerformance& data = *model.data();
  const PerfTotals figures = data.byCategory.value(key);
  const double whole = double(data.totals.value);
  // The share is a fraction of the value over all categories: 2500 of 10000 gives 0.25. A total of
  // zero or less gives 0, which avoids a division by zero.
  const double share = whole > 0 ? double(figures.value) / whole : 0;
  const bool selected = model.category() == key;

  // The tap may rebuild the panel: the model is told after the click has ended.
  auto* line = new PerfCategoryLine(
      [model = QPointer(&model), key] {
        if (model) {
          // The model is also the context object of the call, so Qt drops it if the model is
          // destroyed while the call waits in the queue.
          QMetaObject::invokeMethod(
              model.data(),
              [model, key] {
                if (model) {
                  model->toggleCategory(key);
                }
              },
              Qt::QueuedConnection);
        }
      },
      parent);
  // The key ends the object name, so that each category's line can be found by its own name.
  line->setObjectName(QStringLiteral("categoryLine_") + key);
  auto* column = new QVBoxLayout(line);
  column->setContentsMargins(4, 6, 4, 6);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new IconTile(look.icon,
                              {.side = 28,
                               .radius = 8,
                               .fill = ui::withAlpha(look.color, 12),
                               .glyph = QColor::fromRgba(look.color),
                               .glyphPixels = 15},
                              line));
  QLabel* name = plainLabel(StockUi::catLabel(key), selected ? "noteStrong" : "note", line);
  // The stretch goes to the name, which pushes the money to the far end of the line.
  top->addWidget(name, 1);
  top->addWidget(plainLabel(l10n::leftToRight(StockUi::money(currency, perfMajor(figures.value))), "noteStrong", line));
  column->addLayout(top);
  column->addWidget(new StockShareBar(share, look.color, 6, line));
  // Each figure is wrapped on its own before the joined text gets the page's direction, because
  // words and figures mix in it.
  QString units = l10n::text("stk_n_units", {l10n::leftToRight(StockUi::qty(figures.units))});
  // Without a profit the line shows its units alone.
  if (figures.profit) {
    units += QStringLiteral("  ·  ") + l10n::text("stk_legend_profit") + u' ' +
             l10n::leftToRight(StockUi::money(currency, perfMajor(figures.profit)));
  }
  QLabel* under = plainLabel(l10n::inPageDirection(units, line->isRightToLeft()), "note", line);
  under->setProperty("tone", QStringLiteral("muted"));
  column->addWidget(under);
  return line;
}

}  // namespace

QWidget* PerfCategoryPanel::build(ProductPerformanceModel& model, const CurrencyProvider* currency, QWidget* parent) {
  auto* lines = new QWidget;
  auto* column = new QVBoxLayout(lines);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  for (const QString& key : StockCategoryLook::keys()) {
    column->addWidget(categoryLine(model, key, currency, lines));
  }
  // The stretch takes the spare height, so the lines stay together at the top when the panel is
  // taller than they need.
  column->addStretch(1);
  auto* panel = new StockPanel({.title = l10n::text("stk_by_category"),
                                .icon = ui::Icon::PieChart,
                                .color = ui::colors::aside,
                                .child = lines,
                                .subtitle = PerfPeriod::label(model.range())},
                               parent);
  panel->setObjectName(QStringLiteral("perfCategories"));
  return panel;
}
