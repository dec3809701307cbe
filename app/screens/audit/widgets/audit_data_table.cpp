/*
 * Shows a list of JSON rows as a searched, sorted and paged table with export buttons. The rows
 * model holds the owner's list, the row filter picks and orders the visible rows, and the page
 * model knows just how many rows the page has, its cells being looked up through the other two.
 * Search, sort, paging and loading change the shared Parts and then call refresh, which brings the
 * page, pager and buttons in line with it. Cell callbacks get a row of the page and translate it
 * to the owner's index on each call.
 */
#include "screens/audit/widgets/audit_data_table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/widgets/audit_page_span.h"
#include "screens/audit/widgets/audit_row_filter.h"
#include "screens/audit/widgets/audit_rows_model.h"
#include "screens/audit/widgets/audit_table_export.h"
#include "screens/sales/pos_ui.h"
#include "services/export/excel_exporter.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "ui/painting.h"
#include "widgets/app_pager.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"

namespace {

// Before zoom; the tool bar scales it when it is built.
constexpr int kSearchWidth = 300;
constexpr int kActionsWidth = 90;

QString auditNumberText(int number) { return l10n::leftToRight(QString::number(number)); }

}  // namespace

struct AuditDataTable::Parts {
  Parts(QList<AuditColumn> columns, Options given, QObject* owner)
      : options(std::move(given)), rows(new AuditRowsModel(std::move(columns), owner)),
        visible(new AuditRowFilter(*rows, owner)) {}

  Options options;
  // Must stay declared before `visible`, whose initialiser dereferences it: members are
  // initialised in the order of their declaration, whatever the constructor's list says.
  AuditRowsModel* rows;
  AuditRowFilter* visible;
  // The rows of the page shown, in the kit's look; never sorted itself.
  AppTableModel* page = nullptr;
  // The audit column of each column of the page; an actions column follows the column
  // whose buttons it holds.
  QList<int> auditColumnOf;
  // Runs parallel to auditColumnOf, so one section number indexes both. With two audit columns of
  // which the first has buttons, auditColumnOf is 0, 0, 1 and isActions is false, true, false.
  QList<bool> isActions;
  // An index into the audit columns, not a section of the page. It is -1 until the first sort, so
  // the first tap on a heading never counts as a reversal.
  int sortColumn = -1;
  bool ascending = false;
  // The page last asked for, counted from 0 and kept as given; the page really shown comes from
  // span().
  int pageAsked = 0;
  int pageSize = kPageSizes[0];
  bool hasMore = false;
  // Set by loadMore and cleared by finishLoadMore; in between, further calls of loadMore do
  // nothing.
  bool loadingMore = false;

  AppSearchField* search = nullptr;
  Pill* count = nullptr;
  KitButton* csv = nullptr;
  KitButton* excel = nullptr;
  QStackedWidget* body = nullptr;
  AppTableView* view = nullptr;
  QWidget* pagerBar = nullptr;
  KitButton* loadMore = nullptr;
  AppPager* pager = nullptr;

  // Worked out afresh on each call, so a new search, list or page size needs no cached span to be
  // reset.
  AuditPageSpan span() const { return AuditPageSpan::of(pageAsked, pageSize, visible->rowCount()); }
  // The owner's index of the page's row `row`.
  int sourceRow(int row) const { return visible->sourceRow(span().first + row); }
};

AuditDataTable::AuditDataTable(QList<AuditColumn> columns, Options options, QWidget* parent)
    : QWidget(parent), parts_(std::make_unique<Parts>(std::move(columns), std::move(options), this)) {
  setObjectName(QStringLiteral("auditDataTable"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(buildToolBar());
  parts_->body = new QStackedWidget(this);
  // The order of the two pages matters: refresh selects index 0, the empty state, when no row is
  // visible and index 1, the table, otherwise.
  parts_->body->addWidget(buildEmptyState());
  parts_->body->addWidget(PosUi::card(buildView(), std::nullopt, QMargins(0, 0, 0, 0)));
  layout->addWidget(parts_->body, 1);
  layout->addWidget(buildPagerBar());
  // Comes last because it uses the page model, label, buttons, stack and pager that the builders
  // above store in parts_.
  refresh();
}

// Defined here because Parts is complete only in this file, and unique_ptr needs the complete type
// to delete it.
AuditDataTable::~AuditDataTable() = default;

QWidget* AuditDataTable::buildToolBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  parts_->search = new AppSearchField(l10n::text("pos_audit_search"), [this](const QString& text) {
    setSearchText(text);
  });
  parts_->search->setFixedWidth(ui::scaledPixels(this, kSearchWidth));
  row->addWidget(parts_->search);
  parts_->count = PosUi::pill(QString(), ui::colors::navy);
  row->addWidget(parts_->count);
  row->addStretch(1);
  parts_->csv = new KitButton(l10n::text("pos_audit_export_csv"), PosUi::outlineButton(), ui::Icon::FileText);
  parts_->csv->setObjectName(QStringLiteral("auditExportCsv"));
  parts_->csv->setAction([this] { exportCsv(); });
  parts_->excel = new KitButton(l10n::text("pos_audit_export_excel"), PosUi::primaryButton(), ui::Icon::Download);
  parts_->excel->setObjectName(QStringLiteral("auditExportExcel"));
  parts_->excel->setAction([this] { exportExcel(); });
  row->addWidget(parts_->csv);
  row->addWidget(parts_->excel);
  return bar;
}

QWidget* AuditDataTable::buildEmptyState() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  column->addWidget(new IconLabel(ui::Icon::Inbox, "hero", "faint"), 0, Qt::AlignHCenter);
  auto* text = new QLabel(Localizer::instance().text(parts_->options.emptyKey));
  text->setObjectName(QStringLiteral("auditEmptyText"));
  // Keeps Qt from reading a translation that happens to contain tags as rich text.
  text->setTextFormat(Qt::PlainText);
  text->setProperty("role", QStringLiteral("note"));
  text->setProperty("tone", QStringLiteral("muted"));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  column->addWidget(text);
  column->addStretch(1);
  return page;
}

// Turns each audit column into one page column, followed by a second one for its buttons if it has
// any. The callbacks capture the column's index and look the row up when they are called, so a new
// search, sort or page needs no new columns.
QWidget* AuditDataTable::buildView() {
  QList<AppTableColumn> kitColumns;
  const QList<AuditColumn>& columns = parts_->rows->columns();
  for (int index = 0; index < columns.size(); ++index) {
    const AuditColumn& column = columns.at(index);
    // The written return type matters: a deduced one would make the lambda copy the optional on
    // each call.
    const auto cellOf = [this, index](int row) -> const std::optional<AuditCell>& {
      return parts_->rows->cell(parts_->sourceRow(row), index);
    };
    AppTableColumn shown{
        .title = Localizer::instance().text(column.labelKey),
        .kind = column.cell ? AppTableColumn::Kind::Pill : AppTableColumn::Kind::Text,
        .width = column.width,
        .alignment = (column.numeric ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter,
        .text = [this, index](int row) { return parts_->rows->text(parts_->sourceRow(row), index); },
        .sortable = false};
    if (column.cell) {
      shown.color = [cellOf](int row) -> std::optional<QRgb> {
        const std::optional<AuditCell>& cell = cellOf(row);
        return cell ? std::optional(cell->color) : std::nullopt;
      };
      shown.icon = [cellOf](int row) { return cellOf(row) ? cellOf(row)->icon : std::nullopt; };
    }
    kitColumns << shown;
    parts_->auditColumnOf << index;
    parts_->isActions << false;
    if (!column.actions.isEmpty()) {
      QList<AppRowAction> actions;
      for (const AuditCellAction& action : column.actions) {
        actions << AppRowAction{action.id, action.icon, action.color, Localizer::instance().text(action.tooltipKey)};
      }
      kitColumns << AppTableColumn{.kind = AppTableColumn::Kind::Actions,
                                   .width = kActionsWidth,
                                   .actions = actions,
                                   .showsAction = [cellOf](int row, const QString& action) {
                                     // A button shows only on rows whose cell names its id; a row
                                     // without a cell gets none.
                                     const std::optional<AuditCell>& cell = cellOf(row);
                                     return cell && cell->actions.contains(action);
                                   },
                                   .sortable = false};
      parts_->auditColumnOf << index;
      parts_->isActions << true;
    }
  }
  parts_->page = new AppTableModel(kitColumns, this);
  parts_->view = new AppTableView(this);
  parts_->view->setObjectName(QStringLiteral("auditTableView"));
  parts_->view->setModel(parts_->page);
  // The view sees the rows of a single page, so sorting there could not order the whole list. The
  // row filter sorts across all pages instead, and taps on a heading go to sortBy.
  parts_->view->setSortingEnabled(false);
  parts_->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  parts_->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QHeaderView* heading = parts_->view->horizontalHeader();
  heading->setSectionsClickable(true);
  // A few columns fill the card; many scroll.
  heading->setStretchLastSection(true);
  connect(heading, &QHeaderView::sectionClicked, this, [this](int section) {
    // A section outside the list reads as an actions column through the default of true, so at()
    // below is reached only with a valid section.
    if (!parts_->isActions.value(section, true)) {
      sortBy(parts_->auditColumnOf.at(section));
    }
  });
  connect(parts_->view, &AppTableView::actionTriggered, this, [this](int row, const QString& action) {
    rowAction(row, action);
  });
  if (parts_->options.onRowTap) {
    parts_->view->viewport()->setCursor(Qt::PointingHandCursor);
    connect(parts_->view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
      // Clicks in an actions column are left out, so pressing a button does not also count as a
      // tap on the row.
      if (!parts_->isActions.value(index.column(), true)) {
        // A copy: the owner may give the table new rows while it handles the tap.
        const Row row = parts_->rows->row(parts_->sourceRow(index.row()));
        parts_->options.onRowTap(row);
      }
    });
  }
  return parts_->view;
}

QWidget* AuditDataTable::buildPagerBar() {
  parts_->pagerBar = new QWidget(this);
  auto* row = new QHBoxLayout(parts_->pagerBar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  parts_->loadMore = new KitButton(l10n::text("pos_audit_load_more"), PosUi::outlineButton(), ui::Icon::History);
  parts_->loadMore->setObjectName(QStringLiteral("auditLoadMore"));
  parts_->loadMore->setAction([this] { loadMore(); });
  row->addWidget(parts_->loadMore);
  // Starts without parameters; refresh supplies the callbacks and labels and replaces them after
  // each change.
  parts_->pager = new AppPager({}, parts_->pagerBar);
  row->addWidget(parts_->pager, 1);
  return parts_->pagerBar;
}

// Finds the handler by the action's id: the first column that both lists the id and has an
// onAction gets the call. Ids therefore have to be unique across the columns of a table, or a
// later column's handler is never reached.
void AuditDataTable::rowAction(int row, const QString& action) {
  // sourceRow adds the page's first row to `row`, so an index past the end of the page could
  // otherwise land on a row of the next one.
  if (row < 0 || row >= parts_->page->rowCount()) {
    return;
  }
  for (const AuditColumn& column : parts_->rows->columns()) {
    const bool owns = std::any_of(column.actions.cbegin(), column.actions.cend(),
                                  [&action](const AuditCellAction& described) { return described.id == action; });
    if (owns && column.onAction) {
      // A copy: the action may reload the owner's rows.
      const Row record = parts_->rows->row(parts_->sourceRow(row));
      column.onAction(record, action);
      return;
    }
  }
}

// Leaves loadingMore alone: the load-more button stays busy until the owner calls finishLoadMore,
// even when the longer list is already shown.
void AuditDataTable::setRows(const Row& rows, bool hasMore) {
  parts_->hasMore = hasMore;
  parts_->rows->setRows(rows);
  refresh();
}

void AuditDataTable::setSearchText(const QString& text) {
  parts_->visible->setSearch(text);
  // The old page number would point at unrelated rows among the new matches, so the search starts
  // again at the first page.
  parts_->pageAsked = 0;
  refresh();
}

void AuditDataTable::sortBy(int column) {
  if (column < 0 || column >= parts_->rows->columnCount()) {
    return;
  }
  // Has to come before sortColumn is overwritten, or the comparison would hold every time. Tapping
  // column 2 twice sorts ascending, then descending; a tap on column 4 after that starts ascending
  // again.
  parts_->ascending = parts_->sortColumn == column ? !parts_->ascending : true;
  parts_->sortColumn = column;
  parts_->visible->sort(column, parts_->ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  parts_->pageAsked = 0;
  // indexOf gives the first section of the audit column, the one with its values, as its buttons
  // come after it. With auditColumnOf 0, 0, 1, column 1 is section 2.
  const int section = static_cast<int>(parts_->auditColumnOf.indexOf(column));
  QHeaderView* heading = parts_->view->horizontalHeader();
  heading->setSortIndicatorShown(true);
  heading->setSortIndicator(section, parts_->ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  refresh();
}

void AuditDataTable::setPage(int page) {
  parts_->pageAsked = page;
  refresh();
}

void AuditDataTable::setPageSize(int size) {
  // A size that is not on offer is ignored, which also keeps zero and negative sizes out of the
  // page arithmetic.
  if (std::find(std::begin(kPageSizes), std::end(kPageSizes), size) == std::end(kPageSizes)) {
    return;
  }
  parts_->pageSize = size;
  parts_->pageAsked = 0;
  refresh();
}

void AuditDataTable::loadMore() {
  if (!parts_->options.onLoadMore || parts_->loadingMore) {
    return;
  }
  // Set and shown before the owner is called, because an owner that has its rows at hand may call
  // finishLoadMore from inside onLoadMore. Setting the flag afterwards would then leave the button
  // busy for good.
  parts_->loadingMore = true;
  refresh();
  parts_->options.onLoadMore();
}

void AuditDataTable::finishLoadMore() {
  parts_->loadingMore = false;
  refresh();
}

void AuditDataTable::exportCsv() {
  const QList<ExcelRow> rows = exportRows();
  // With nothing visible or no dialogs the call ends without a file and without a message.
  if (rows.isEmpty() || parts_->options.dialogs == nullptr) {
    return;
  }
  const ExportResult written =
      AuditTableExport::saveCsv(AuditTableExport::csvTable(rows, AuditTableExport::numericHeadings(*parts_->rows)),
                                parts_->options.exportName, *parts_->options.dialogs, this);
  tell(written);
}

void AuditDataTable::exportExcel() {
  const QList<ExcelRow> rows = exportRows();
  if (rows.isEmpty() || parts_->options.dialogs == nullptr) {
    return;
  }
  tell(ExcelExporter::exportTableToExcel(rows, parts_->options.exportName, *parts_->options.dialogs, this));
}

void AuditDataTable::tell(const ExportResult& result) {
  if (result.isWritten()) {
    PosUi::snack(this, l10n::text("pos_audit_exported", QMap<QString, QString>{{QStringLiteral("path"), result.path()}}));
  } else if (result.isFailed()) {
    PosUi::snack(this, l10n::text("pos_audit_export_failed"), true);
  }
}

// Returns copies in display order, so the list stays valid when the owner hands over new rows.
QList<AuditDataTable::Row> AuditDataTable::visibleRows() const {
  QList<Row> rows;
  for (int index = 0; index < parts_->visible->rowCount(); ++index) {
    rows.append(parts_->rows->row(parts_->visible->sourceRow(index)));
  }
  return rows;
}

QList<AuditDataTable::Row> AuditDataTable::pageRows() const {
  QList<Row> rows;
  for (int index = 0; index < parts_->span().count; ++index) {
    rows.append(parts_->rows->row(parts_->sourceRow(index)));
  }
  return rows;
}

int AuditDataTable::pageShown() const { return parts_->span().shown; }

int AuditDataTable::pageCount() const { return parts_->span().pages; }

int AuditDataTable::pageSize() const { return parts_->pageSize; }

bool AuditDataTable::loadingMore() const { return parts_->loadingMore; }

QList<ExcelRow> AuditDataTable::exportRows() const {
  return AuditTableExport::rows(*parts_->rows, *parts_->visible);
}

// Every change of state ends here. The visible count and the span are read once at the top, so the
// count label, buttons and pager describe the same moment.
void AuditDataTable::refresh() {
  const int visible = parts_->visible->rowCount();
  const AuditPageSpan span = parts_->span();
  // Needed even when the count stays the same: going from one full page of 25 to the next gives 25
  // again, but the rows behind the cells are others.
  parts_->page->resetRows(span.count);
  parts_->count->setText(l10n::text("pos_audit_rows", QMap<QString, QString>{{QStringLiteral("n"), auditNumberText(visible)}}));
  parts_->csv->setEnabled(visible > 0);
  parts_->excel->setEnabled(visible > 0);
  parts_->body->setCurrentIndex(visible > 0 ? 1 : 0);
  parts_->pagerBar->setVisible(visible > 0);

  parts_->loadMore->setVisible(parts_->hasMore && parts_->options.onLoadMore);
  parts_->loadMore->setBusy(parts_->loadingMore);
  // An empty callback means there is no page in that direction. Pages count from 0 inside and from
  // 1 on screen: with shown 2, pages 3, first 50 and count 10, onPrev leads to page 1, onNext is
  // empty as 3 < 3 fails, the range runs from 51 to 60 and the label reads "3 / 3".
  parts_->pager->setParams(
      {.onPrev = span.shown > 0 ? std::function<void()>([this, span] { setPage(span.shown - 1); })
                                : std::function<void()>(),
       .onNext = span.shown + 1 < span.pages ? std::function<void()>([this, span] { setPage(span.shown + 1); })
                                             : std::function<void()>(),
       .rowsPerPage = parts_->pageSize,
       .pageSizes = {std::begin(kPageSizes), std::end(kPageSizes)},
       .onRowsPerPageChanged = [this](int size) { setPageSize(size); },
       .range = l10n::text("pos_audit_page_info", QMap<QString, QString>{{QStringLiteral("from"), auditNumberText(span.first + 1)},
                                                   {QStringLiteral("to"), auditNumberText(span.first + span.count)},
                                                   {QStringLiteral("total"), auditNumberText(visible)}}),
       .pageLabel = auditNumberText(span.shown + 1) + QStringLiteral(" / ") + auditNumberText(span.pages),
       .sizeLabel = [](int size) {
         return l10n::text("pos_audit_rows_per_page", QMap<QString, QString>{{QStringLiteral("n"), auditNumberText(size)}});
       }});
}
