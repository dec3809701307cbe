/*
 * Shows one page of frames and turns clicks into calls on the controller, which holds the rows,
 * type filter, selection, sorting and paging. Its changed signal leads to rebuild(), which
 * refreshes the widgets from it. Table cells are read through callbacks by row number, so a number
 * means something only for the rows held at that moment. Dialog answers go through
 * stockListAfterAnswer(), while the add, edit and import pages get callbacks that hold the
 * controller by QPointer, since they may finish after the screen has gone. The widgets must all
 * exist before the first rebuild().
 */
#include "screens/inventory/frames/frame_list_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/graphemes.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/add_frame_screen.h"
#include "screens/inventory/frames/csv_export_step.h"
#include "screens/inventory/frames/frame_details_dialog.h"
#include "screens/inventory/frames/frame_stock_pill.h"
#include "screens/inventory/frames/model/frame_list_controller.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/frames/update_stock_dialog.h"
#include "screens/inventory/stock_list/stock_list_answer.h"
#include "screens/inventory/stock_list/stock_list_header.h"
#include "screens/inventory/stock_list/stock_list_kpis.h"
#include "screens/inventory/stock_list/stock_list_layout.h"
#include "screens/inventory/stock_list/stock_list_paging.h"
#include "screens/inventory/stock_list/stock_list_selection.h"
#include "screens/inventory/stock_list/stock_table_area.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pager.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"

namespace {

// The controller's own marker for "no type filter". Comparisons use this raw value and only the
// label is translated, so the filter works the same in each language.
const QString kAllTypes = QString::fromLatin1(FrameListController::kAllTypes);

QString typeLabel(const QString& type) { return type == kAllTypes ? l10n::text("all_types") : type; }

}  // namespace

FrameListScreen::FrameListScreen(FrameServices services, FrameListHooks hooks, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      hooks_(std::move(hooks)),
      controller_(new FrameListController(services_.api, services_.connectivity, this)) {
  setObjectName(QStringLiteral("frameListScreen"));
  QWidget* header = buildHeader();
  QWidget* kpis = buildKpis();
  QWidget* toolbar = buildToolbar();
  // The builders have to run before rebuild(), which uses the widgets they store in members;
  // progress_ is set only here.
  progress_ = StockListLayout::apply(this, header, {kpis, toolbar, buildTable()});

  connect(controller_, &FrameListController::changed, this, &FrameListScreen::rebuild);
  connect(controller_, &FrameListController::noted, this, [this](const InventoryNote& note) { showNote(this, note); });
  // Draws the controller's starting state, so the screen is complete before the first answer. The
  // connections are made earlier so that no change signalled by the fetch is missed.
  rebuild();
  // The task goes on after `loading` is destroyed; its result arrives through the changed signal.
  QCoro::Task<> loading = controller_->fetchFrames(1);
}

QWidget* FrameListScreen::buildHeader() {
  // Given to pages that may call it much later, so it checks the controller instead of relying on
  // the screen still being there.
  const auto reloadFirstPage = [controller = QPointer(controller_)] {
    if (controller) {
      QCoro::Task<> loading = controller->reloadFirstPage();
    }
  };
  // The buttons' own handlers may use `this`, because the header is a child of the screen and goes
  // with it; what is handed on to the import and add pages is the guarded callback.
  header_ = new StockListHeader(
      {.titleKey = "frame_inventory",
       .subtitleKey = "frm_ui_list_subtitle",
       .onBack = [this] { emit backRequested(); },
       .refresh = {.key = "refresh",
                   .icon = ui::Icon::Refresh,
                   .run = [this] { QCoro::Task<> loading = controller_->refresh(); },
                   .name = QStringLiteral("refreshFrames")},
       .actions = {StockListAction::report("performance", this, hooks_.openPerformance),
                   StockListAction::import("bulk_import", this, hooks_.openImport, reloadFirstPage),
                   {.key = "export", .icon = ui::Icon::Download, .run = [this] { _exportToCsv(); }}},
       .add = {.key = "add_frame_btn",
               .icon = ui::Icon::Plus,
               .run = [this, reloadFirstPage] { AddFrameScreen::open(this, services_, std::nullopt, reloadFirstPage); },
               .name = QStringLiteral("addFrame")},
       .labelledWidth = kLabelledActionsWidth},
      this);
  return header_;
}

bool FrameListScreen::headerShowsLabels() const { return header_->showsLabels(); }

QWidget* FrameListScreen::buildKpis() {
  // The cards get their figures by position, so this order must match setFigures() in rebuild():
  // total, units, low stock, out of stock. By their captions the first covers the whole search and
  // the others just this page.
  kpis_ = new StockListKpis({{"total_frames", ui::Icon::Eye, ui::colors::accent, "frm_ui_matching_search"},
                             {"frm_ui_units_in_stock", ui::Icon::Cube, ui::colors::success, "frm_ui_on_this_page"},
                             {"low_stock_alerts", ui::Icon::Warning, ui::colors::warning, "frm_ui_on_this_page"},
                             {"stk_out_of_stock", ui::Icon::TimesCircle, ui::colors::danger, "frm_ui_on_this_page"}},
                            this);
  return kpis_;
}

QWidget* FrameListScreen::buildToolbar() {
  auto* bar = new QWidget(this);
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  search_ = new AppSearchField(l10n::text("search_frame_hint"),
                               [this](const QString& text) { controller_->searchChanged(text); }, bar);
  row->addWidget(search_, 1);
  typeFilter_ = new QToolButton(bar);
  typeFilter_->setObjectName(QStringLiteral("typeFilter"));
  // The button has no action of its own, so a click opens the menu straight away. The menu is
  // empty until rebuildTypeMenu() fills it.
  typeFilter_->setPopupMode(QToolButton::InstantPopup);
  typeFilter_->setToolTip(l10n::text("frame_type_col"));
  typeFilter_->setMenu(new QMenu(typeFilter_));
  row->addWidget(typeFilter_);
  found_ = new QLabel(bar);
  found_->setProperty("tone", QStringLiteral("muted"));
  row->addWidget(found_);
  column->addLayout(row);

  // The count is used twice: the plain number picks the plural form, and the text wrapped left to
  // right is what the user reads.
  banner_ = new StockListSelection({.name = QStringLiteral("selectionBanner"),
                                    .countText = [](qsizetype count) {
                                      return l10n::plural("frames_selected_badge", count,
                                                          {l10n::leftToRight(QString::number(count))});
                                    },
                                    .onDelete = [this] { _deleteSelectedFrames(); }},
                                   bar);
  column->addWidget(banner_);
  return bar;
}

QWidget* FrameListScreen::buildTable() {
  using Column = AppTableColumn;
  // Asks the controller on each call instead of keeping a list, so the columns follow a new page
  // without being rebuilt. A QList returned by value shares its data, so this does not copy the
  // frames.
  const auto rows = [this] { return controller_->rows(); };
  // Turns a reader of one frame into a reader of one row. The row must lie within the current
  // rows, since at() does not accept an index outside them.
  const auto text = [rows](std::function<QString(const FrameModel&)> read) {
    return [rows, read](int row) { return read(rows().at(row)); };
  };
  // Only a truly empty value becomes a dash here; blanks are shown as they are, unlike in the
  // details dialog.
  const auto muted = [](const QString& value) { return value.isEmpty() ? QStringLiteral("—") : value; };
  QList<Column> columns;
  // Ticks are stored by frame id, not by row, so a tick stays with its frame when sorting moves
  // it.
  columns << Column{.kind = Column::Kind::Check,
                    .width = 48,
                    .checked = [this](int row) { return controller_->selection().contains(controller_->rows().at(row).id); },
                    .setChecked = [this](int row, bool checked) {
                      controller_->setSelected(controller_->rows().at(row).id, checked);
                    },
                    .allChecked = [this] { return controller_->allInViewSelected(); },
                    .setAllChecked = [this](bool checked) { controller_->setAllSelected(checked); },
                    .sortable = false};
  // Appends at the end, so the order of these calls is the order on screen, and the section
  // numbers used for sorting depend on it.
  const auto data = [&](const char* key, int width, std::function<QString(const FrameModel&)> read) {
    columns << Column{.title = l10n::text(key).toUpper(), .width = width, .text = text(std::move(read)), .sortable = false};
  };
  // The badge takes the first whole character as the user sees it, in capitals: "ray" gives "R". A
  // frame without a brand gets "F".
  columns << Column{.title = l10n::text("brand_col").toUpper(),
                    .kind = Column::Kind::Badge,
                    .width = 180,
                    .text = text([](const FrameModel& frame) { return frame.brand; }),
                    .mark = text([](const FrameModel& frame) {
                      return frame.brand.isEmpty() ? QStringLiteral("F") : Graphemes::leading(frame.brand, 1).toUpper();
                    }),
                    .sortable = false};
  data("model_number_col", 130, [](const FrameModel& frame) { return frame.model_number; });
  data("color_col", 100, [muted](const FrameModel& frame) { return muted(frame.color); });
  data("size_col", 100, [muted](const FrameModel& frame) { return muted(frame.size); });
  columns << Column{.title = l10n::text("frame_type_col").toUpper(),
                    .kind = Column::Kind::Pill,
                    .width = 120,
                    .text = text([muted](const FrameModel& frame) { return muted(frame.frame_type); }),
                    .color = [rows](int row) -> std::optional<QRgb> {
                      // Without a type the cell shows the dash, and no colour is given, so it does
                      // not look like a real type.
                      if (rows().at(row).frame_type.isEmpty()) {
                        return std::nullopt;
                      }
                      return ui::colors::accent;
                    },
                    .sortable = false};
  data("selling_price_col", 110, [this](const FrameModel& frame) {
    return StockUi::currency(services_.currency) + QLatin1Char(' ') + QString::number(frame.selling_price, 'f', 2);
  });
  // Text and colour both take the change held for this frame, so the two parts of the pill
  // describe the same stock.
  columns << Column{.title = l10n::text("stock_col").toUpper(),
                    .kind = Column::Kind::Pill,
                    .width = 170,
                    .text = text([this](const FrameModel& frame) {
                      return FrameStockPill::text(frame, false, controller_->heldChange(frame.id));
                    }),
                    .color = [this, rows](int row) -> std::optional<QRgb> {
                      return FrameStockPill::color(rows().at(row), controller_->heldChange(rows().at(row).id));
                    },
                    .sortable = false};
  data("date_added_col", 110, &FrameListController::dayAdded);
  // The first word of each action is the name actionTriggered hands back; it must match the
  // comparisons in the handler below, or the button does nothing.
  columns << Column{.title = l10n::text("actions_col").toUpper(),
                    .kind = Column::Kind::Actions,
                    .width = 200,
                    .actions = {{"view", ui::Icon::Eye, ui::colors::accent, l10n::text("view")},
                                {"edit", ui::Icon::Pencil, 0xFF6366F1, l10n::text("edit_frame_details_btn")},
                                {"stock", ui::Icon::Plus, ui::colors::success, l10n::text("add_quantity_btn")},
                                {"barcode", ui::Icon::Barcode, ui::colors::ink, l10n::text("barcode_col")},
                                {"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete")}},
                    .sortable = false};
  model_ = new AppTableModel(columns, this);
  table_ = new AppTableView(this);
  table_->setObjectName(QStringLiteral("frameTable"));
  table_->setModel(model_);
  // The view must not sort by itself, as it holds a single page. Heading clicks are passed to the
  // controller, and rebuild() sets the arrow from what it reports.
  table_->setSortingEnabled(false);
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setSortIndicatorShown(false);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Section 0 is the tick box and 9 the actions, so neither sorts. The others are shifted by
    // one: a click on the price, section 6, asks for sort column 5.
    if (section >= 1 && section <= 8) {
      QCoro::Task<> sorting = controller_->sortBy(section - 1);
    }
  });
  connect(table_, &AppTableView::actionTriggered, this, [this](int row, const QString& action) {
    // A copy, because the rows can be replaced while a dialog or page opened from here is still in
    // use.
    const FrameModel frame = controller_->rows().at(row);
    if (action == QLatin1String("view")) {
      viewFrame(frame);
    } else if (action == QLatin1String("edit")) {
      editFrame(frame);
    } else if (action == QLatin1String("stock")) {
      _updateFrameStock(frame);
    } else if (action == QLatin1String("barcode") && hooks_.openLabels) {
      // Without the hook a barcode click has no effect. The controller goes along as a QPointer,
      // since a code may be saved after this screen has closed.
      hooks_.openLabels(this, frame, CodeSaving::through(QPointer(controller_), frame.id));
    } else if (action == QLatin1String("delete")) {
      _deleteFrame(frame);
    }
  });

  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  tableArea_ = new StockTableArea(table_, l10n::text("no_frames_found"), ui::Icon::Inbox, area);
  layout->addWidget(tableArea_, 1);
  // Starts with no figures; rebuild() supplies them before the constructor ends.
  pager_ = new AppPager({}, area);
  layout->addWidget(pager_);
  return area;
}

// Refreshes all parts after any change instead of tracking what changed, so it can run at any
// time, including while a load is under way.
void FrameListScreen::rebuild() {
  const FrameListController& list = *controller_;
  progress_->setVisible(list.loading());
  // The model is told only the number of rows and reads the cells through the column callbacks.
  // The reset is needed even when the number stays the same, because the frames behind it may
  // differ.
  model_->resetRows(int(list.rows().size()));
  tableArea_->showState(list.loading(), list.rows().isEmpty());
  QHeaderView* heading = table_->horizontalHeader();
  heading->setSortIndicatorShown(list.sortColumn().has_value());
  if (list.sortColumn()) {
    // Undoes the shift made on the click: sort column 0 is the brand, which sits in section 1
    // behind the tick box.
    heading->setSortIndicator(*list.sortColumn() + 1, list.sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  found_->setText(l10n::text("found_results", {StockUi::qty(double(list.total()))}));
  typeFilter_->setText(list.chosenType() == kAllTypes
                           ? l10n::text("all_types")
                           : l10n::text("frame_type_col") + QStringLiteral(": ") + list.chosenType());
  rebuildTypeMenu();
  // Taken from the whole selection, the same set that _deleteSelectedFrames() tests before it
  // asks.
  banner_->setCount(list.selection().size());
  kpis_->setFigures({StockUi::qty(double(list.total())), StockUi::qty(double(list.unitsInStock())),
                     StockUi::qty(double(list.lowStockCount())), StockUi::qty(double(list.outOfStockCount()))});
  pager_->setParams(stockListPaging(controller_, {.from = list.firstRow(),
                                                  .to = list.lastRow(),
                                                  .total = list.total(),
                                                  .hasPrevious = list.hasPreviousPage(),
                                                  .hasNext = list.hasNextPage(),
                                                  .rowsPerPage = list.pageSize()}));
}

void FrameListScreen::rebuildTypeMenu() {
  QMenu* menu = typeFilter_->menu();
  // clear() deletes the entries the menu owns and their connections with them, so repeated
  // rebuilds do not pile up handlers.
  menu->clear();
  for (const QString& type : controller_->typeOptions()) {
    QAction* entry = menu->addAction(typeLabel(type));
    entry->setCheckable(true);
    entry->setChecked(type == controller_->chosenType());
    // Captures the raw type rather than the label, which may be translated, and by value, as the
    // loop variable is gone by the time of the click.
    connect(entry, &QAction::triggered, this, [this, type] { QCoro::Task<> loading = controller_->chooseType(type); });
  }
}

// The callback runs after a saved edit or a stock change made from the dialog. It returns to the
// first page, so the user's place in the list is not kept.
void FrameListScreen::viewFrame(const FrameModel& frame) {
  FrameDetailsDialog::viewFrame(this, services_, frame, [controller = QPointer(controller_)] {
    if (controller) {
      QCoro::Task<> loading = controller->reloadFirstPage();
    }
  });
}

void FrameListScreen::editFrame(const FrameModel& frame) {
  // Passing the frame makes the page an edit; the add button in the header opens the same page
  // with none.
  AddFrameScreen::open(this, services_, frame, [controller = QPointer(controller_)] {
    if (controller) {
      QCoro::Task<> loading = controller->reloadFirstPage();
    }
  });
}

// The step works on the list it is handed and on its own copy of the frame, without `this`. It
// reads change->delta directly, so it counts on being run only when the dialog gave a change.
void FrameListScreen::_updateFrameStock(const FrameModel& frame) {
  stockListAfterAnswer(UpdateStockDialog::ask(this, frame), controller_,
                       [frame](FrameListController& list, const std::optional<StockUpdateResult>& change) {
                         return list.applyStockChange(frame, change->delta);
                       });
}

// The answer itself is ignored in the step, which counts on being run only after a yes. Brand and
// model number are put into the question so the user can tell which frame is meant.
void FrameListScreen::_deleteFrame(const FrameModel& frame) {
  stockListAfterAnswer(
      ConfirmDeleteDialog::ask(this, {.title = l10n::text("delete_frame_title"),
                                      .text = l10n::text("delete_frame_confirm", {frame.brand, frame.model_number})}),
      controller_, [frame](FrameListController& list, bool) { return list.deleteFrame(frame); });
}

void FrameListScreen::_deleteSelectedFrames() {
  // With nothing ticked there is nothing to ask about, so no dialog opens.
  if (controller_->selection().isEmpty()) {
    return;
  }
  // Serves only to word the question. What is deleted is settled by deleteSelectedFrames() once
  // the answer is there.
  const qsizetype count = controller_->selectedInView().size();
  stockListAfterAnswer(
      ConfirmDeleteDialog::ask(this, {.title = l10n::text("delete_selected_frames_title"),
                                      .text = l10n::plural("delete_selected_confirm", count, {QString::number(count)})}),
      controller_, [](FrameListController& list, bool) { return list.deleteSelectedFrames(); });
}

// The table is taken from the controller at the moment of the click. No number columns are named,
// so the writer goes by the look of each cell.
void FrameListScreen::_exportToCsv() {
  CsvExportStep::run(this, services_.fileDialogs, controller_->csvTable(), QStringLiteral("frames_inventory.csv"), "no_frames_to_export");
}
