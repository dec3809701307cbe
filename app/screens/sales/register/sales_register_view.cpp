/*
 * Builds the register's screen and carries the user's actions between its widgets and the model.
 * The view keeps no sales of its own: presses on the table and the header go to the model, and its
 * changed() makes sync() hand the new state to the statistics, the table and the filter panel. A
 * page that was loaded also makes the statistics load again. Deletions and exports run as
 * coroutines past the click that began them, so what follows them is tied to the view as context
 * or guarded by a QPointer.
 */
#include "screens/sales/register/sales_register_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/register/expense_dialog.h"
#include "screens/sales/register/receipt_card.h"
#include "screens/sales/register/sales_deletion.h"
#include "screens/sales/register/sales_exports.h"
#include "screens/sales/register/sales_filter_panel.h"
#include "screens/sales/register/sales_stats_cards.h"
#include "screens/sales/register/sales_table.h"
#include "screens/sales/till/delete_reason_dialog.h"
#include "screens/state/currency_provider.h"
#include "ui/clear_scroll_area.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/red_background.h"
#include "ui/wrap_layout.h"
#include "widgets/app_buttons.h"
#include "widgets/confirm_delete_dialog.h"

// The members are set in the order the header declares them, and `services` is moved from first,
// so the later ones must read services_ and not the parameter.
SalesRegisterView::SalesRegisterView(Services services, QString role, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      role_(std::move(role)),
      receipts_(services_.devices),
      model_(new SalesRegisterModel(services_.api, services_.clock, this)) {
  setObjectName(QStringLiteral("salesRegister"));
  panel_ =
      new SalesFilterPanel(*model_, {.addExpense = [this] { showAddExpenseDialog(); },
                                     .deleteSelected = [this] { deleteSelectedSales(); },
                                     .makeSaleForm = services_.makeSaleForm});
  panelArea_ = new ClearScrollArea(PosUi::card(panel_), this);
  // Creates stats_ and table_, so it has to run before the connections and the first sync() below,
  // which use both.
  main_ = buildMainPanel();
  box_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  box_->setContentsMargins(16, 16, 16, 16);
  box_->setSpacing(16);
  // Keeps the layout from forcing its own minimum size on the view. Together with the empty
  // minimumSizeHint() this lets the window shrink below the wide arrangement, which is what makes
  // applyLayout() switch to the stacked one.
  box_->setSizeConstraint(QLayout::SetNoConstraint);
  box_->addWidget(panelArea_);
  box_->addWidget(main_, 1);
  applyLayout();
  connect(model_, &SalesRegisterModel::changed, this, &SalesRegisterView::sync);
  connect(model_, &SalesRegisterModel::loaded, stats_, &SalesStatsCards::reload);
  connect(model_, &SalesRegisterModel::loadFailed, this,
          [this](const QString& message) { PosUi::snack(this, message, true); });
  // The first sync gives the statistics their period and so starts their first fetch, for whatever
  // role. Only the rows wait for the role check below.
  sync();
  if (role_ == u"owner" || role_ == u"admin") {
    model_->fetch(true);
  }
}

QWidget* SalesRegisterView::buildHeaderBar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* title = new QLabel(l10n::text("sales_data"));
  title->setProperty("role", QStringLiteral("title"));
  row->addWidget(title, 0, Qt::AlignTop);
  // Both are needed, since exportServices() dereferences both. Without either one the export
  // buttons get an empty action, so exportServices() is not reached from them.
  const bool canSave = services_.devices.fileDialogs != nullptr && services_.devices.urlLauncher != nullptr;
  excel_ = AppButtons::secondary(l10n::text("export_excel"),
                                 canSave ? std::function<void()>([this] { exportToExcel(); }) : nullptr,
                                 {.icon = ui::Icon::Download});
  statement_ = AppButtons::secondary(l10n::text("export_statement_pdf"),
                                     canSave ? std::function<void()>([this] { exportToPdfStatement(); }) : nullptr,
                                     {.icon = ui::Icon::FileText});
  refresh_ =
      AppButtons::primary(l10n::text("refresh"), [this] { model_->fetch(true); }, {.icon = ui::Icon::Refresh});
  // The buttons go on to a further line rather than cut their labels short in a narrow
  // window or a long language.
  auto* buttons = new QWidget;
  auto* wrap = new WrapLayout(8, 8, buttons);
  wrap->addWidget(excel_);
  wrap->addWidget(statement_);
  wrap->addWidget(refresh_);
  row->addWidget(buttons, 1);
  return bar;
}

QWidget* SalesRegisterView::buildMainPanel() {
  auto* main = new QWidget;
  auto* column = new QVBoxLayout(main);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(buildHeaderBar());
  if (services_.makeBanner) {
    // The banner comes from a factory outside this class and may keep its callback longer than the
    // view lives, hence the guarded pointer. The callback must not run while the factory is still
    // building: stats_ is created only after it.
    const QPointer<SalesRegisterView> self(this);
    banner_ = services_.makeBanner([self] {
      if (self) {
        self->stats_->reload();
      }
    });
    column->addWidget(banner_);
  }
  stats_ = new SalesStatsCards(services_.api, &services_.currency);
  column->addWidget(stats_);
  // Paging, sorting and selecting only change the model. The table is not touched here and gets
  // its new state through sync().
  SalesTable::Actions actions{.onPage = [this](int page) { model_->setPage(page); },
                              .onLimit = [this](int limit) { model_->setLimit(limit); },
                              .onSort = [this](int column, bool ascending) { model_->sort(column, ascending); },
                              .onDelete = [this](const QString& id) { deleteSale(id); },
                              .onSelect = [this](const QString& id, bool selected) { model_->select(id, selected); },
                              .onDownload = [this](const SalesTable::Json& sale) { receipts_.download(this, sale); },
                              .onView =
                                  [this](const SalesTable::Json& sale) {
                                    // The opened receipt card holds these two callbacks, so they
                                    // check that the view is still there before using its
                                    // receipts_.
                                    const QPointer<SalesRegisterView> self(this);
                                    ReceiptCard::open(this, sale, &services_.currency,
                                                      {.onPrint =
                                                           [self](const SalesTable::Json& shown) {
                                                             if (self) {
                                                               self->receipts_.print(self, shown);
                                                             }
                                                           },
                                                       .onExport =
                                                           [self](const SalesTable::Json& shown) {
                                                             if (self) {
                                                               self->receipts_.exportPdf(self, shown);
                                                             }
                                                           }});
                                  }};
  table_ = new SalesTable(std::move(actions), &services_.currency, services_.devices.urlLauncher);
  column->addWidget(table_, 1);
  return PosUi::card(main);
}

// Runs on every changed() of the model, so also for a new page or a ticked row. That stays cheap
// for the statistics, as setPeriod() returns early while the bounds are the same.
void SalesRegisterView::sync() {
  const SalesQuery& query = model_->query();
  stats_->setPeriod(query.from, query.to);
  table_->setPage({.isLoading = model_->isLoading(),
                   .rows = model_->rows(),
                   .page = model_->page(),
                   .limit = model_->limit(),
                   .total = model_->total(),
                   .selectedIds = model_->selectedIds()});
  panel_->sync();
}

// Chooses between the two arrangements by the view's current width: 800 pixels is still wide, 799
// puts the panel above the table.
void SalesRegisterView::applyLayout() {
  wide_ = width() >= kWideWidth;
  box_->setDirection(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // setFixedWidth() sets the minimum as well as the maximum. In the stacked layout that would
  // leave a minimum of QWIDGETSIZE_MAX, so the next line must follow and bring it back to 0.
  panelArea_->setFixedWidth(wide_ ? kPanelWidth : QWIDGETSIZE_MAX);
  panelArea_->setMinimumWidth(wide_ ? kPanelWidth : 0);
  // Below the wide layout the panel takes at most a share of the height, the table the rest.
  panelArea_->setMaximumHeight(wide_ ? QWIDGETSIZE_MAX : std::max(160, height() * 2 / 5));
}

// Sizes only the children and not the view itself, so it does not set off another resize of the
// view. The height matters too, because the stacked panel's limit is derived from it.
void SalesRegisterView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void SalesRegisterView::paintEvent(QPaintEvent*) { RedBackground::paint(*this); }

// Asks for the reason first, and an answer without one ends it with nothing deleted. `id` is
// captured by copy because the reference is gone by the time the dialog is answered.
void SalesRegisterView::deleteSale(const QString& id) {
  QCoro::connect(DeleteReasonDialog::show(this), this, [this, id](const std::optional<DeleteReason>& reason) {
    if (!reason) {
      return;
    }
    QCoro::connect(SalesDeletion::remove(services_.api, {id}, *reason), this,
                   [this](const SalesDeletion::Outcome& outcome) {
                     if (const std::optional<QString> failure = SalesDeletion::failureText(outcome)) {
                       PosUi::snack(this, *failure, true);
                     }
                     // Loads again after a failure too, so the table shows what the backend holds
                     // now rather than what was expected of the deletion.
                     model_->fetch(true);
                   });
  });
}

void SalesRegisterView::deleteSelectedSales() {
  if (model_->selectedIds().isEmpty()) {
    return;
  }
  // The targets are fixed here and carried by copy through both dialogs. The number named in the
  // question is therefore the number sent for deletion, even if the selection changes while a
  // dialog is open.
  const QStringList targets = model_->selectedIdsOfPage();
  QCoro::connect(ConfirmDeleteDialog::ask(
                     this, {.title = l10n::text("pos_delete_selected_title"),
                            .text = l10n::text("pos_delete_selected_confirm",
                                               QMap<QString, QString>{{QStringLiteral("n"),
                                                                       QString::number(targets.size())}}),
                            .icon = ui::Icon::Warning}),
                 this, [this, targets](bool confirmed) {
                   if (!confirmed) {
                     return;
                   }
                   // The reason is asked for only after the confirmation, and leaving either
                   // dialog without an answer deletes nothing.
                   QCoro::connect(DeleteReasonDialog::show(this), this,
                                  [this, targets](const std::optional<DeleteReason>& reason) {
                                    if (reason) {
                                      removeSelected(targets, *reason);
                                    }
                                  });
                 });
}

// Deletes, waits for the fresh first page and only then reports, so the message appears over the
// table as it is after the deletion. The outcome is copied into the inner callback because the
// outer reference does not last until the load has ended.
void SalesRegisterView::removeSelected(const QStringList& targets, const DeleteReason& reason) {
  QCoro::connect(SalesDeletion::remove(services_.api, targets, reason), this,
                 [this](const SalesDeletion::Outcome& outcome) {
                   QCoro::connect(model_->fetchSales(true), this, [this, outcome] {
                     // The load began with an empty selection, so this drops what was ticked while
                     // it ran.
                     model_->clearSelection();
                     if (const std::optional<QString> failure = SalesDeletion::failureText(outcome)) {
                       PosUi::snack(this, *failure, true);
                     } else {
                       FloatingMessage::show(this, l10n::text("pos_delete_selected_success"));
                     }
                   });
                 });
}

// The same two roles that get their first page in the constructor; keep both checks in step. For
// other roles a logged expense brings a notice instead of a load.
bool SalesRegisterView::reloadsAfterExpense() const { return role_ == u"owner" || role_ == u"admin"; }

void SalesRegisterView::showAddExpenseDialog() {
  auto* dialog = new ExpenseDialog(services_.api, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the outcome arrives through accepted(). A dialog that is cancelled
  // changes nothing here, and WA_DeleteOnClose frees it either way.
  connect(dialog, &QDialog::accepted, this, [this] {
    if (reloadsAfterExpense()) {
      model_->fetch(true);
    } else {
      PosUi::snack(this, QStringLiteral("\u2705 Expense logged successfully!"));
    }
  });
  dialog->open();
}

// What an export may do to the register while it runs. An export waits on dialogs and loads and
// can outlast the view, so each hook holds a guarded pointer and does nothing once the view is
// gone.
SalesExports::Hooks SalesRegisterView::exportHooks() {
  const QPointer<SalesRegisterView> self(this);
  return {.setLoading =
              [self](bool loading) {
                if (self) {
                  self->model_->setLoading(loading);
                }
              },
          .adoptRange =
              [self](std::optional<QDateTime> from, std::optional<QDateTime> to) {
                if (self) {
                  self->model_->adoptRange(std::move(from), std::move(to));
                }
              },
          .notify =
              [self](const SalesExports::Notice& notice) {
                if (self) {
                  PosUi::snack(self, notice.text, notice.tone);
                }
              }};
}

// Dereferences both pointers without a check; callers must be reachable only when buildHeaderBar()
// found both present.
SalesExports::Services SalesRegisterView::exportServices() const {
  return {services_.api, *services_.devices.fileDialogs, *services_.devices.urlLauncher};
}

// The export reports through its hooks, so nothing is left to do when the task ends and the
// callback is empty.
void SalesRegisterView::exportToExcel() {
  QCoro::connect(SalesExports::exportToExcel(this, exportServices(), model_->query(), exportHooks()), this, [] {});
}

// Differs from the spreadsheet in taking the currency symbol along, read at the moment of the
// click.
void SalesRegisterView::exportToPdfStatement() {
  QCoro::connect(SalesExports::exportToPdfStatement(this, exportServices(), model_->query(),
                                                    services_.currency.currency(), exportHooks()),
                 this, [] {});
}
