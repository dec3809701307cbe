/*
 * Shows one page of the model's rows as a table with a pager, or a notice when there is none. The
 * model does the filtering, sorting and paging; taps on headings and pager buttons only call it,
 * and sync() then reads the result back. The cells are not copied: the column callbacks look up
 * `visible_` and the model whenever the view asks. So `visible_` has to match the model's present
 * rows, and sync() must follow a change of them.
 */
#include "screens/inventory/inventory_report/perf_item_table.h"

#include <QHeaderView>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "l10n/language_dates.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_item_delegate.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/inventory_report/product_performance_model.h"
#include "screens/inventory/inventory_report/stock_category_look.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "widgets/app_pager.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"

namespace {

constexpr QRgb kGrey = 0xFF94A3B8;

// A profit of exactly zero counts as positive; only a missing one is grey. The margin column uses
// this colour too, so the two agree.
QRgb profitColor(const PerfRow& row) { return !row.profit ? kGrey : *row.profit >= 0 ? ui::colors::positive : ui::colors::danger; }

}  // namespace

PerfItemTable::PerfItemTable(ProductPerformanceModel* model, const CurrencyProvider* currency, QWidget* parent)
    : QFrame(parent), model_(model), currency_(currency) {
  setObjectName(QStringLiteral("perfItemTable"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Creates view_, so it has to come before the stack that takes it in.
  buildColumns();
  area_ = new QStackedWidget(this);
  area_->addWidget(view_);
  area_->addWidget(new StockEmpty(l10n::text("stk_no_sales"), ui::Icon::Search, area_));
  column->addWidget(area_, 1);
  pager_ = new AppPager({.pageSizes = ProductPerformanceModel::kPageSizes}, this);
  column->addWidget(pager_);
  sync();
}

void PerfItemTable::buildColumns() {
  using Column = AppTableColumn;
  const auto row = [this](int index) -> const PerfRow& { return model_->row(visible_.at(std::size_t(index))); };
  const Qt::Alignment end = Qt::AlignTrailing | Qt::AlignVCenter;
  const auto money = [this](std::optional<qint64> minorUnits) {
    return StockUi::money(currency_, perfMajor(minorUnits));
  };
  // Natural widths, stretched or squeezed to the table's: the figures' columns keep room
  // for their widest figure and heading in the narrowest window; a name gives way first.
  QList<Column> columns;
  columns << Column{.title = l10n::text("stk_col_item").toUpper(),
                    .width = 255,
                    .text = [row](int i) { return row(i).name; },
                    .tooltip = [row](int i) {
                      return row(i).linked ? l10n::text("stk_badge_stock_tip") : l10n::text("stk_badge_typed_tip");
                    },
                    .sortable = false};
  columns << Column{.title = l10n::text("category").toUpper(),
                    .width = 165,
                    .text = [row](int i) { return StockUi::catLabel(row(i).category); },
                    .sortable = false};
  columns << Column{.title = l10n::text("stk_col_units").toUpper(),
                    .width = 80,
                    .alignment = end,
                    .text = [row](int i) { return StockUi::qty(row(i).units); },
                    .bold = true,
                    .sortable = false};
  columns << Column{.title = l10n::text("stk_col_value").toUpper(),
                    .width = 140,
                    .alignment = end,
                    .text = [row, money](int i) { return money(row(i).value); },
                    .bold = true,
                    .sortable = false};
  // The colour tells a missing cost, in grey, from a real one.
  columns << Column{.title = l10n::text("stk_col_cost").toUpper(),
                    .width = 110,
                    .alignment = end,
                    .text = [row, money](int i) { return money(row(i).cost); },
                    .color = [row](int i) -> std::optional<QRgb> {
                      return row(i).cost ? ui::colors::ink : kGrey;
                    },
                    .sortable = false};
  columns << Column{.title = l10n::text("stk_col_profit").toUpper(),
                    .width = 110,
                    .alignment = end,
                    .text = [row, money](int i) { return money(row(i).profit); },
                    .color = [row](int i) -> std::optional<QRgb> { return profitColor(row(i)); },
                    .bold = true,
                    .sortable = false};
  columns << Column{.title = l10n::text("stk_col_margin").toUpper(),
                    .width = 105,
                    .alignment = end,
                    .text = [row](int i) { return StockUi::pct(row(i).marginPct); },
                    .color = [row](int i) -> std::optional<QRgb> { return profitColor(row(i)); },
                    .sortable = false};
  columns << Column{.title = l10n::text("stk_col_in_stock").toUpper(),
                    .width = 100,
                    .alignment = end,
                    .text = [row](int i) { return StockUi::qty(row(i).inStock); },
                    .color = [row](int i) -> std::optional<QRgb> {
                      // Unknown stock is grey, stock above zero has the usual ink, and zero or
                      // less is in the danger colour.
                      const std::optional<double> stock = row(i).inStock;
                      return !stock ? kGrey : *stock > 0 ? ui::colors::ink : ui::colors::danger;
                    },
                    .sortable = false};
  columns << Column{.title = l10n::text("stk_col_last_sold").toUpper(),
                    .width = 130,
                    .alignment = end,
                    .text = [row](int i) {
                      // A row with no sale date shows a dash in place of the date.
                      const std::optional<QDateTime>& sold = row(i).lastSold;
                      return sold ? LanguageDates::text(sold->date(), QStringLiteral("d MMM yyyy"))
                                  : QStringLiteral("\u2014");
                    },
                    .sortable = false};
  // Every figure reads left to right, in an Arabic table too.
  for (int i = 2; i < columns.size(); ++i) {
    // The callback gives 0.0 for every row, so it is no use for sorting or adding up. The loop
    // starts at 2 to leave out the name and the category.
    columns[i].number = [](int) { return 0.0; };
  }
  table_ = new AppTableModel(columns, this);
  view_ = new AppTableView(this);
  view_->setObjectName(QStringLiteral("perfTable"));
  view_->setModel(table_);
  // The view must not sort by itself: it holds a single page, while the order runs over all rows
  // and belongs to the model.
  view_->setSortingEnabled(false);
  view_->setColumnsFillWidth(true);
  // A view does not own its column delegates, so the view is made the parent to delete this one
  // with it.
  view_->setItemDelegateForColumn(
      0, new PerfItemDelegate({.linked = [row](int i) { return row(i).linked; },
                               .dot = [row](int i) { return StockCategoryLook::of(row(i).category).color; }},
                              view_));
  // One delegate serves both columns, as it picks the name or the category by the column number.
  view_->setItemDelegateForColumn(1, view_->itemDelegateForColumn(0));
  view_->setAlternatingRowColors(true);
  QPalette palette = view_->palette();
  palette.setColor(QPalette::AlternateBase, QColor(0xFB, 0xFC, 0xFE));
  view_->setPalette(palette);
  // No scroll bar is needed: the columns fill the width, and sync() gives the view the height of
  // all its rows.
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QHeaderView* heading = view_->horizontalHeader();
  heading->setSectionsClickable(true);
  // Has to come after setSortingEnabled(false), which hides the indicator.
  heading->setSortIndicatorShown(true);
  connect(heading, &QHeaderView::sectionClicked, this, [model = QPointer(model_)](int section) {
    if (model) {
      // The section number is cast straight to PerfColumn, so the columns above must keep the
      // order of that enum: section 5 is Profit in both.
      model->tapHeading(PerfColumn(section));
    }
  });
}

// Page 1 of the stack is the notice, because the constructor adds it after the view.
bool PerfItemTable::showsEmpty() const { return area_->currentIndex() == 1; }

void PerfItemTable::sync() {
  // Taken before the table is reset, as the reset makes the view read its cells through this list.
  visible_ = model_->visibleRows();
  table_->resetRows(int(visible_.size()));
  area_->setCurrentIndex(visible_.empty() ? 1 : 0);
  // Every row of the page shows: the page scrolls with the report, not inside the table.
  const int rowsHigh = std::max<int>(1, int(visible_.size()));
  // With a heading of 40 and rows of 44, a page of 25 comes to 40 + 1100 + 2 = 1142. An empty page
  // keeps the height of one row, so the notice has some room.
  view_->setFixedHeight(view_->horizontalHeader()->sizeHint().height() + rowsHigh * view_->verticalHeader()->defaultSectionSize() + 2);
  // The heading flips its arrow by itself on a click, so the arrow is set again from the model,
  // which decides the real order.
  view_->horizontalHeader()->setSortIndicator(int(model_->sortColumn()),
                                              model_->ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);

  // Pages count from 0: page 2 with 25 to a page starts at 50, and 10 rows there read as 51 to 60.
  // With no rows at all the first number is 0, not 1.
  const std::size_t start = std::size_t(model_->pageIndex()) * std::size_t(model_->pageSize());
  const int total = int(model_->rows().size());
  const QPointer<ProductPerformanceModel> model(model_);
  // The pager gets no callback where there is no page to go to: none back from page 0, none
  // forward from the last. With a single page, 0 is not below 1 - 1, so both are missing.
  pager_->setParams({.from = total == 0 ? 0 : int(start) + 1,
                     .to = int(start + visible_.size()),
                     .total = total,
                     .onPrev = model_->pageIndex() >= 1 ? std::function<void()>([model] {
                       if (model) {
                         model->previousPage();
                       }
                     })
                                                        : nullptr,
                     .onNext = model_->pageIndex() < model_->pageCount() - 1 ? std::function<void()>([model] {
                       if (model) {
                         model->nextPage();
                       }
                     })
                                                                              : nullptr,
                     .rowsPerPage = model_->pageSize(),
                     .pageSizes = ProductPerformanceModel::kPageSizes,
                     .onRowsPerPageChanged = [model](int size) {
                       if (model) {
                         model->setPageSize(size);
                       }
                     }});
}
