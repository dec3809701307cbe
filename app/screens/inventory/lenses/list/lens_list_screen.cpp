/*
 * Assembles the lens inventory page and connects its parts to one LensListController, which holds
 * the query, the rows and the selection. Input from the filters, the table and the selection bar
 * goes to the controller; its changed signal runs rebuild, which pushes the whole state back into
 * the widgets, so they are not updated piecemeal. Forms, dialogs and reports are opened through
 * the LensListActions callbacks, and their answers lead back to a reload or a controller call. The
 * constructor must build every part before the first rebuild, and connects the signals before the
 * first load.
 */
#include "screens/inventory/lenses/list/lens_list_screen.h"

#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/csv_export_step.h"
#include "widgets/confirm_delete_dialog.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/lenses/list/lens_filters_bar.h"
#include "screens/inventory/lenses/list/lens_table.h"
#include "screens/inventory/lenses/list/lens_view_dialog.h"
#include "screens/inventory/lenses/list/model/lens_list_controller.h"
#include "screens/inventory/stock_list/stock_list_answer.h"
#include "screens/inventory/stock_list/stock_list_header.h"
#include "screens/inventory/stock_list/stock_list_kpis.h"
#include "screens/inventory/stock_list/stock_list_layout.h"
#include "screens/inventory/stock_list/stock_list_selection.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"

// The controller takes its api from services_, not from the parameter, which has been moved from
// by then. This relies on services_ being declared before controller_.
LensListScreen::LensListScreen(FrameServices services, LensListActions actions, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      actions_(std::move(actions)),
      controller_(new LensListController(services_.api, this)) {
  setObjectName(QStringLiteral("lensListScreen"));
  QWidget* header = buildHeader();
  QWidget* kpis = buildKpis();
  // The callbacks below sit in sibling widgets and could fire while the page is being torn down;
  // the guarded pointer turns them into no-ops once the controller is gone.
  const QPointer<LensListController> controller(controller_);
  filters_ = new LensFiltersBar({.typeChosen = [controller](const QString& type) {
                                   if (controller) {
                                     // The coroutine starts at the call and goes on after this
                                     // local task object is destroyed, so nothing here waits for
                                     // the load. The same holds for the other loading locals.
                                     QCoro::Task<> loading = controller->chooseType(type);
                                   }
                                 },
                                 .brandChosen = [controller](const QString& brand) {
                                   if (controller) {
                                     QCoro::Task<> loading = controller->chooseBrand(brand);
                                   }
                                 },
                                 .refresh = reload(0),
                                 .searchChanged = [controller](const QString& text) {
                                   if (controller) {
                                     controller->searchChanged(text);
                                   }
                                 }},
                                this);
  QWidget* selectionBar = buildSelectionBar();
  table_ = new LensTable({.selectionChanged = [controller](const QString& id, bool ticked) {
                            if (controller) {
                              controller->setSelected(id, ticked);
                            }
                          },
                          .pageTicked = [controller](bool ticked) {
                            if (controller) {
                              controller->setPageSelected(ticked);
                            }
                          },
                          .pageChanged = [controller](int pageIndex) {
                            if (controller) {
                              QCoro::Task<> loading = controller->choosePage(pageIndex);
                            }
                          },
                          .pageSizeChanged = [controller](int size) {
                            if (controller) {
                              QCoro::Task<> loading = controller->choosePageSize(size);
                            }
                          },
                          .sortChanged = [controller](int column, bool ascending) {
                            if (controller) {
                              QCoro::Task<> loading = controller->sortBy(column, ascending);
                            }
                          },
                          .rowAction = [this](const LensModel& lens, const QString& action) { rowAction(lens, action); }},
                         services_.currency, this);
  table_->setProperty("role", QStringLiteral("card"));
  // The widgets are given from top to bottom. The call also supplies the progress bar, which
  // rebuild uses unchecked, so it has to come before the first rebuild.
  progress_ = StockListLayout::apply(this, header, {kpis, filters_, selectionBar, table_});

  // Connected before the first fetch, so that changes and notes from that load reach the page.
  connect(controller_, &LensListController::changed, this, &LensListScreen::rebuild);
  connect(controller_, &LensListController::noted, this, [this](const InventoryNote& note) { showNote(this, note); });
  // Shows the controller's starting state at once instead of leaving the widgets unfilled until
  // the load reports a change.
  rebuild();
  QCoro::Task<> loading = controller_->fetchLens(0);
}

// Returns a function that loads the page, and loads nothing itself. The index is fixed when the
// function is made, and the controller is guarded because the function may be called long after,
// when a form closes.
std::function<void()> LensListScreen::reload(int pageIndex) const {
  return [controller = QPointer(controller_), pageIndex] {
    if (controller) {
      QCoro::Task<> loading = controller->fetchLens(pageIndex);
    }
  };
}

QWidget* LensListScreen::buildHeader() {
  const QPointer<LensListScreen> self(this);
  // The add form and the import call back later, when this page may already be gone, so the
  // callback checks a guarded pointer instead of using this directly.
  const auto reloadFirstPage = [self] {
    if (self) {
      // The first call makes the load function and the second pair of parentheses runs it.
      self->reload(0)();
    }
  };
  header_ = new StockListHeader(
      {.titleKey = "lens_inventory_title",
       .subtitleKey = "lns_ui_subtitle",
       .onBack = [this] { emit backRequested(); },
       .actions = {StockListAction::import("bulk_import_xlsx", this, actions_.openImport, reloadFirstPage),
                   {.key = "export_excel", .icon = ui::Icon::Download, .run = [this] { _exportToCsv(); }},
                   StockListAction::report("performance_analytics", this, actions_.openPerformance)},
       .add = {.key = "add_new_lens",
               .icon = ui::Icon::Plus,
               .run = [this, reloadFirstPage] {
                 if (actions_.openAdd) {
                   actions_.openAdd(this, reloadFirstPage);
                 }
               },
               .name = QStringLiteral("addLens")},
       .labelledWidth = kLabelledActionsWidth},
      this);
  return header_;
}

bool LensListScreen::headerShowsLabels() const { return header_->showsLabels(); }

QWidget* LensListScreen::buildKpis() {
  // The order of these cards must match the figures rebuild passes to setFigures: total, units on
  // the page, low stock, out of stock. Moving one here without the other would put a number under
  // the wrong title.
  kpis_ = new StockListKpis({{"total_lenses", ui::Icon::Eye, ui::colors::accent, "lns_ui_matching_filters"},
                             {"lns_ui_units_on_page", ui::Icon::Cube, ui::colors::success, "lns_ui_units_sub"},
                             {"low_stock_col", ui::Icon::Warning, ui::colors::warning, "lns_ui_low_sub"},
                             {"out_of_stock", ui::Icon::MinusCircle, ui::colors::danger, "lns_ui_out_sub"}},
                            this);
  return kpis_;
}

QWidget* LensListScreen::buildSelectionBar() {
  selectionBar_ = new StockListSelection(
      {.name = QStringLiteral("lensSelectionBar"),
       .countText =
           [](qsizetype count) {
             // The bare count picks the plural form, while the formatted one is the text that
             // appears in it.
             return l10n::plural("lenses_selected_badge", count, {l10n::leftToRight(QString::number(count))});
           },
       .deleteName = QStringLiteral("deleteSelectedLenses"),
       .onDelete = [this] { _deleteSelectedLenses(); }},
      this);
  return selectionBar_;
}

void LensListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Measures the whole window and not this page, so the cards' own visibility does not enter the
  // decision. At 620 they show, at 619 they are hidden.
  kpis_->setVisible(window()->height() >= kKpiWindowHeight);
}

// Copies the controller's full state into the widgets on each change. It reads only from the
// controller, so a new piece of shown state belongs there and is passed on here.
void LensListScreen::rebuild() {
  const LensListController& list = *controller_;
  const LensListQuery& query = list.query();
  progress_->setVisible(list.loading());
  kpis_->setFigures({StockUi::qty(double(list.total())), StockUi::qty(double(list.unitsOnPage())),
                     StockUi::qty(double(list.lowStockCount())), StockUi::qty(double(list.outOfStockCount()))});
  filters_->setShown({.type = query.type,
                  .brand = query.brand,
                  .typeOptions = list.typeOptions(),
                  .brandOptions = list.brandOptions(),
                  .total = list.total()});
  // The selection bar and the table take their ticks from the same controller selection, which
  // keeps the count and the ticked rows in step.
  selectionBar_->setCount(list.selection().size());
  table_->setPage({.rows = list.rows(),
                .pageIndex = query.pageIndex,
                .pageSize = query.pageSize,
                .total = list.total(),
                .sortColumn = query.sortColumn,
                .ascending = query.ascending,
                .selected = list.selection(),
                .loading = list.loading(),
                .held = list.heldChanges()});
}

// Handles the action names from both the table rows and the view dialog. An unknown name, or an
// edit or barcode action without its callback, does nothing.
void LensListScreen::rowAction(const LensModel& lens, const QString& action) {
  if (action == QLatin1String("view")) {
    _view(lens);
  } else if (action == QLatin1String("edit") && actions_.openEdit) {
    // The page index is read now, when the form opens, so a saved edit reloads the page the user
    // came from: opened from index 2, it fetches index 2 again. Adding and importing go back to
    // index 0 instead. An edit closed without saving loads nothing.
    actions_.openEdit(this, lens, [refresh = reload(controller_->query().pageIndex)](bool saved) {
      if (saved) {
        refresh();
      }
    });
  } else if (action == QLatin1String("stock")) {
    _updateStock(lens);
  } else if (action == QLatin1String("barcode") && actions_.openLabels) {
    // Saving a code goes through the controller by lens id, again behind a guarded pointer because
    // the labels may outlast this page.
    actions_.openLabels(this, lens, CodeSaving::through(QPointer(controller_), lens.id));
  } else if (action == QLatin1String("delete")) {
    _delete(lens);
  }
}

void LensListScreen::_view(const LensModel& lens) {
  // An action picked in the dialog runs through rowAction just as if it came from the row. The
  // lens is captured by value, since the reference need not last until the dialog answers.
  LensViewDialog::open(this, lens, services_.currency, [self = QPointer(this), lens](const QString& action) {
    if (self) {
      self->rowAction(lens, action);
    }
  });
}

void LensListScreen::_updateStock(const LensModel& lens) {
  // Calling an empty std::function would throw, so an absent stock dialog ends here.
  if (!actions_.changeStock) {
    return;
  }
  // The handler dereferences the outcome without a check: it counts on stockListAfterAnswer
  // running it only when the dialog gave an outcome.
  stockListAfterAnswer(actions_.changeStock(this, lens), controller_,
                       [](LensListController& list, const std::optional<LensStockOutcome>& outcome) {
                         return list.stockChanged(*outcome);
                       });
}

void LensListScreen::_delete(const LensModel& lens) {
  // Trimming covers a lens without a brand: " Bifocal" becomes "Bifocal", with no leading blank.
  const QString subtitle = (lens.brand.value_or(QString()) + QLatin1Char(' ') + lens.type).trimmed();
  // The handler ignores its bool and deletes whenever it runs, so the decision to go ahead lies in
  // stockListAfterAnswer. It holds its own copy of the lens because the answer comes later.
  stockListAfterAnswer(ConfirmDeleteDialog::ask(this, {.title = l10n::text("delete_lens_title"),
                                                       .subtitle = subtitle,
                                                       .text = l10n::text("delete_lens_confirm"),
                                                       .maxWidth = 440}),
                       controller_, [lens](LensListController& list, bool) { return list.deleteLens(lens); });
}

void LensListScreen::_deleteSelectedLenses() {
  // With nothing ticked there is nothing to confirm, so no dialog opens.
  if (controller_->selection().isEmpty()) {
    return;
  }
  const qsizetype count = controller_->selection().size();
  // The count is fixed for the question's text, but no ids are passed along: the controller works
  // out which lines to delete when the handler runs.
  stockListAfterAnswer(
      ConfirmDeleteDialog::ask(
          this, {.title = l10n::text("delete_selected_lenses_title"),
                 .text = l10n::plural("delete_selected_lenses_confirm", count, {QString::number(count)})}),
      controller_, [](LensListController& list, bool) { return list.deleteSelectedLenses(); });
}

void LensListScreen::_exportToCsv() {
  // The table is taken from the controller at the click, before the export step begins, so a later
  // change to the list does not alter which call supplied it.
  CsvExportStep::run(this, services_.fileDialogs, controller_->csvTable(), QStringLiteral("lens_inventory.csv"), "no_lenses_to_export");
}
