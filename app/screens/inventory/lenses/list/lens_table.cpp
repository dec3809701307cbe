/*
 * Shows one page of lenses as a table, an empty text or a spinner, and hands clicks back to its
 * owner. The columns are built once; their callbacks read page_ whenever they are asked, so
 * setPage only has to swap that struct and reset the model. Ticks, sorting, paging and row buttons
 * do not change page_ themselves: they call the functions in Actions, and the result shows when
 * the owner calls setPage again.
 */
#include "screens/inventory/lenses/list/lens_table.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/lenses/list/lens_stock_pill.h"
#include "screens/inventory/lenses/list/model/lens_details_text.h"
#include "screens/inventory/lenses/list/model/lens_list_query.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/export/number_text.h"
#include "ui/busy_spinner.h"
#include "ui/colors.h"
#include "widgets/app_pager.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"

namespace {

// Sections 1 to 8, between the tick box at 0 and the action buttons at 9. Change it along with the
// columns, or headingClicked will refuse a data heading or accept the buttons' one.
constexpr int kDataColumns = 8;

QString brandMark(const LensModel& lens) {
  // A missing brand, an empty one and "-" all get "L"; "acme" gets "A".
  const QString brand = lens.brand.value_or(QString());
  return brand.isEmpty() || brand == QLatin1String("-") ? QStringLiteral("L") : brand.left(1).toUpper();
}

std::optional<double> powerValue(const QString& power) {
  bool read = false;
  const double value = power.toDouble(&read);
  return read ? std::optional(value) : std::nullopt;
}

}  // namespace

LensTable::LensTable(Actions actions, const CurrencyProvider* currency, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), currency_(currency) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  // Creates view_, so it must run before the layout below takes the view in.
  buildColumns();
  auto* tablePart = new QWidget(stack_);
  auto* tableLayout = new QVBoxLayout(tablePart);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  tableLayout->addWidget(view_, 1);
  pager_ = new AppPager({}, tablePart);
  tableLayout->addWidget(pager_);
  // setPage counts on the order of these three: 0 the table with its pager, 1 the empty text, 2
  // the spinner.
  stack_->addWidget(tablePart);
  stack_->addWidget(new StockEmpty(l10n::text("no_lenses_found"), ui::Icon::Eye, stack_));
  stack_->addWidget(new BusySpinner(100, 28, stack_));
  layout->addWidget(stack_, 1);
}

QString LensTable::formatDate(const QDateTime& time) {
  // Built from plain numbers, not a locale format, so digits and order are the same in every
  // language. An invalid time gives "0000-00-00".
  const QDate day = time.date();
  return QStringLiteral("%1-%2-%3")
      .arg(day.year(), 4, 10, QLatin1Char('0'))
      .arg(day.month(), 2, 10, QLatin1Char('0'))
      .arg(day.day(), 2, 10, QLatin1Char('0'));
}

void LensTable::buildColumns() {
  using Column = AppTableColumn;
  // A row number is an index into page_.rows and must be in range. The lambda captures `this`, not
  // the list, so the columns follow a new page without being rebuilt.
  const auto lens = [this](int row) -> const LensModel& { return page_.rows.at(row); };
  const auto read = [lens](std::function<QString(const LensModel&)> text) {
    return [lens, text](int row) { return text(lens(row)); };
  };
  const auto heading = [](const char* key) { return l10n::text(key).toUpper(); };
  // Powers and axes read left to right in a right-to-left table too.
  const auto power = [lens](QString (LensModel::*shown)() const) {
    // The number comes from the shown text, not the stored field: "-2.25" gives -2.25, and text
    // that is no number gives 0.
    return [lens, shown](int row) { return powerValue((lens(row).*shown)()).value_or(0); };
  };
  QList<Column> columns;
  columns << Column{.kind = Column::Kind::Check,
                    .width = 48,
                    .checked = [this, lens](int row) { return page_.selected.contains(lens(row).id); },
                    .setChecked = [this, lens](int row, bool ticked) {
                      // The tick is only reported. The box reads page_.selected, so it follows
                      // once the owner sends the new selection through setPage.
                      if (actions_.selectionChanged) {
                        actions_.selectionChanged(lens(row).id, ticked);
                      }
                    },
                    .allChecked = [this] {
                      // all_of is true for an empty list, so without the first test a page without
                      // rows would show its box ticked.
                      return !page_.rows.isEmpty() && std::all_of(page_.rows.begin(), page_.rows.end(),
                                                                  [this](const LensModel& row) {
                                                                    return page_.selected.contains(row.id);
                                                                  });
                    },
                    .setAllChecked = [this](bool ticked) {
                      if (actions_.pageTicked) {
                        actions_.pageTicked(ticked);
                      }
                    },
                    .sortable = false};
  columns << Column{.title = heading("brand_col"),
                    .kind = Column::Kind::Badge,
                    .width = 170,
                    .text = read([](const LensModel& row) { return row.brand.value_or(QStringLiteral("-")); }),
                    .mark = read(brandMark),
                    .sortable = false};
  columns << Column{.title = heading("lens_type"),
                    .kind = Column::Kind::Pill,
                    .width = 150,
                    .text = read([](const LensModel& row) { return row.type; }),
                    .color = [](int) -> std::optional<QRgb> { return LensDetailsText::kTeal; },
                    .tooltip = read([](const LensModel& row) { return row.type; }),
                    .sortable = false};
  columns << Column{.title = heading("sph_col"),
                    .width = 90,
                    .text = read([](const LensModel& row) { return row.sphDisplay(); }),
                    .number = power(&LensModel::sphDisplay),
                    .sortable = false};
  columns << Column{.title = heading("cyl_col"),
                    .width = 90,
                    .text = read([](const LensModel& row) { return row.cylDisplay(); }),
                    .number = power(&LensModel::cylDisplay),
                    .sortable = false};
  columns << Column{.title = heading("axis_col"),
                    .width = 80,
                    .text = read([](const LensModel& row) {
                      return row.axis ? NumberText::real(*row.axis) : QStringLiteral("-");
                    }),
                    .number = [lens](int row) { return lens(row).axis.value_or(0); },
                    .sortable = false};
  columns << Column{.title = heading("stock_col"),
                    .kind = Column::Kind::Pill,
                    .width = 160,
                    .text = read([this](const LensModel& row) {
                      // value() gives 0 for a lens with nothing held, which leaves the plain
                      // quantity. The text needs both numbers, while colour, icon and tooltip take
                      // their sum: 7 with -3 held is judged as 4.
                      return LensStockPill::text(row.quantity, page_.held.value(row.id));
                    }),
                    .color = [this, lens](int row) -> std::optional<QRgb> {
                      return LensStockPill::color(lens(row).quantity + page_.held.value(lens(row).id));
                    },
                    .icon = [this, lens](int row) -> std::optional<ui::Icon> {
                      return LensStockPill::icon(lens(row).quantity + page_.held.value(lens(row).id));
                    },
                    .tooltip = read([this](const LensModel& row) {
                      return LensStockPill::statusText(row.quantity + page_.held.value(row.id));
                    }),
                    .sortable = false};
  columns << Column{.title = heading("selling_price_col"),
                    .width = 120,
                    .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
                    .text = read([this](const LensModel& row) {
                      return row.price ? StockUi::money(currency_, row.price) : QStringLiteral("---");
                    }),
                    .number = [lens](int row) { return lens(row).price.value_or(0); },
                    .sortable = false};
  columns << Column{.title = heading("last_updated_col"),
                    .width = 120,
                    .text = read([](const LensModel& row) { return formatDate(row.updated_at); }),
                    .sortable = false};
  // rowAction gets these ids as they stand, and LensViewDialog sends "stock" and "edit" too, so
  // renaming one means changing it wherever it is compared.
  columns << Column{.title = heading("actions_col"),
                    .kind = Column::Kind::Actions,
                    .width = 200,
                    .actions = {{"view", ui::Icon::Eye, ui::colors::accent, l10n::text("view")},
                                {"edit", ui::Icon::Pencil, ui::colors::aside, l10n::text("edit_lens_btn").trimmed()},
                                {"stock", ui::Icon::Cube, ui::colors::success, l10n::text("update_stock_title")},
                                {"barcode", ui::Icon::Barcode, ui::colors::ink, l10n::text("barcode_col")},
                                {"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete")}},
                    .sortable = false};
  model_ = new AppTableModel(columns, this);
  view_ = new AppTableView(this);
  view_->setObjectName(QStringLiteral("lensTable"));
  view_->setModel(model_);
  // The view must not reorder rows itself, because a row number has to stay an index into
  // page_.rows. Heading clicks go to headingClicked instead, and the header reports them only
  // while its sections are clickable.
  view_->setSortingEnabled(false);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->horizontalHeader()->setSectionsClickable(true);
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &LensTable::headingClicked);
  connect(view_, &AppTableView::actionTriggered, this, [this](int row, const QString& action) {
    // The range test keeps at() valid. The lens is a reference into page_.rows, so a handler that
    // leads to setPage must copy what it still needs afterwards.
    if (actions_.rowAction && row >= 0 && row < page_.rows.size()) {
      actions_.rowAction(page_.rows.at(row), action);
    }
  });
}

void LensTable::headingClicked(int section) {
  if (section < 1 || section > kDataColumns || !actions_.sortChanged) {
    return;
  }
  const int column = section - 1;
  // A click on the sorted heading turns the order; another heading starts ascending. Section 3 is
  // column 2: if page_ is sorted by 2 ascending, this asks for 2 descending. With no sort set, the
  // empty optional equals no column.
  actions_.sortChanged(column, page_.sortColumn == column ? !page_.ascending : true);
}

QWidget* LensTable::shownPart() const { return stack_->currentWidget(); }

void LensTable::setPage(Page page) {
  // page_ must be replaced before the model is reset, because the view then asks the columns for
  // the new rows.
  page_ = std::move(page);
  model_->resetRows(int(page_.rows.size()));
  // Loading is tested first, so a reload from an empty page shows the spinner and not the empty
  // text.
  stack_->setCurrentIndex(page_.loading ? 2 : page_.rows.isEmpty() ? 1 : 0);
  QHeaderView* heading = view_->horizontalHeader();
  heading->setSortIndicatorShown(page_.sortColumn.has_value());
  if (page_.sortColumn) {
    // Back from data column to section, past the tick box: column 2 marks section 3. Setting the
    // mark does not emit sectionClicked, so it asks for no new sort.
    heading->setSortIndicator(*page_.sortColumn + 1, page_.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  const LensListQuery::PagerRange range = LensListQuery::pagerRange(page_.pageIndex, page_.pageSize, page_.total);
  const int index = page_.pageIndex;
  const auto go = [this](int target) -> std::function<void()> {
    // The target is fixed now, the action looked up at the click. On page index 2 the handlers ask
    // for 1 and 3; where pagerRange reports no page that way, the handler is null.
    return [this, target] {
      if (actions_.pageChanged) {
        actions_.pageChanged(target);
      }
    };
  };
  pager_->setParams({.from = int(range.from),
                     .to = int(range.to),
                     .total = int(page_.total),
                     .onPrev = range.previous ? go(index - 1) : nullptr,
                     .onNext = range.next ? go(index + 1) : nullptr,
                     .rowsPerPage = page_.pageSize,
                     .onRowsPerPageChanged = actions_.pageSizeChanged});
}
