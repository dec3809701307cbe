/*
 * Shows one page of register rows in a scrolling table above a page bar, or a no-results notice
 * when there are none. setInputs hands the page to the model, sets up header, actions and widths,
 * then picks the view and refreshes the bar. Clicks from the delegate and header become calls of
 * the handlers in the current inputs. Scrolling, resizing or showing the viewport narrows the
 * bar's range to the rows in view.
 */
#include "screens/customers/register/customers_table.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/register/customers_table_delegate.h"
#include "screens/customers/register/customers_table_header.h"
#include "screens/customers/register/customers_table_model.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/icons.h"
#include "ui/painting.h"

namespace {

using Column = CustomersTableModel::Column;

constexpr int kRowHeight = 60;

// Widths before scaling, which the caller applies. The actions column grows with its buttons: four
// give 4 * 32 + 20 = 148, five give 180.
int naturalWidth(Column column, int actions) {
  switch (column) {
    case Column::Select:
      return 44;
    case Column::Name:
      return 190;
    case Column::Contact:
      return 140;
    case Column::Serial:
      return 110;
    case Column::Balance:
      return 100;
    case Column::Status:
      return 140;
    case Column::Fulfillment:
      return 170;
    case Column::Date:
      return 130;
    case Column::Type:
      return 100;
    case Column::Actions:
      return actions * 32 + 20;
  }
  return 120;
}

QWidget* emptyState(QWidget* parent) {
  auto* empty = new QWidget(parent);
  auto* column = new QVBoxLayout(empty);
  column->setAlignment(Qt::AlignCenter);
  column->setSpacing(8);
  auto* icon = new QLabel(empty);
  icon->setPixmap(ui::icon(ui::Icon::Search, ui::colors::faint).pixmap(ui::scaledPixels(empty, 48)));
  auto* title = new QLabel(l10n::text("cs_no_results"), empty);
  title->setObjectName(QStringLiteral("emptyTitle"));
  title->setProperty("role", QStringLiteral("sectionTitle"));
  auto* hint = new QLabel(l10n::text("cs_no_results_hint"), empty);
  hint->setProperty("tone", QStringLiteral("muted"));
  for (QLabel* label : {icon, title, hint}) {
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
  }
  return empty;
}

}  // namespace

// The model is made first because the delegate and the header take a reference to it.
CustomersTable::CustomersTable(QWidget* parent)
    : QWidget(parent),
      model_(new CustomersTableModel(this)),
      delegate_(new CustomersTableDelegate(*model_, this)),
      header_(new CustomersTableHeader(*model_)),
      view_(new QTableView),
      empty_(nullptr),
      stack_(new QStackedLayout),
      pageBar_(new RegisterPageBar(this)) {
  view_->setObjectName(QStringLiteral("customersTable"));
  view_->setModel(model_);
  view_->setHorizontalHeader(header_);
  view_->setItemDelegate(delegate_);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(ui::scaledPixels(this, kRowHeight));
  view_->setShowGrid(false);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setMouseTracking(true);
  view_->setFrameShape(QFrame::NoFrame);
  // With both bars always present, the viewport keeps its size when the rows or columns change, so
  // no bar appearing shifts the rows in view.
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  header_->setStretchLastSection(true);

  auto* card = new DecoratedFrame(StockUi::card(), this);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(6, 6, 6, 6);
  cardLayout->addLayout(stack_);
  empty_ = emptyState(card);
  stack_->addWidget(empty_);
  stack_->addWidget(view_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(card, 1);
  column->addWidget(pageBar_);

  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CustomersTable::showRowsInView);
  view_->viewport()->installEventFilter(this);
  // The tick is not changed here: the handler gets the opposite of the row's present state, and
  // the table follows once new inputs arrive.
  connect(delegate_, &CustomersTableDelegate::selectToggled, this, [this](int row) {
    if (inputs_.onSelect) {
      inputs_.onSelect(model_->row(row).id, !model_->isSelected(row));
    }
  });
  connect(delegate_, &CustomersTableDelegate::nameClicked, this, [this](int row) { runRowAction(row, "view"); });
  connect(delegate_, &CustomersTableDelegate::statusClicked, this, &CustomersTable::openStatusMenu);
  connect(delegate_, &CustomersTableDelegate::actionClicked, this, &CustomersTable::runRowAction);
  connect(header_, &CustomersTableHeader::selectAllToggled, this, [this] {
    if (!inputs_.onSelect) {
      return;
    }
    // Settled once before the loop, so each row gets the same value even if the handler changes
    // the selection on the way. With 3 of 10 rows selected, all 10 are asked to be selected.
    const bool select = !model_->allSelected();
    for (int row = 0; row < model_->pageRowCount(); ++row) {
      inputs_.onSelect(model_->row(row).id, select);
    }
  });
  connect(header_, &CustomersTableHeader::sortClicked, this, [this](int key) {
    if (inputs_.onSort) {
      inputs_.onSort(key, key == inputs_.sortKey ? !inputs_.sortAscending : true);
    }
  });
  // Comes last because it uses the header, the stack and the page bar; a new table starts in the
  // empty state with its actions disabled.
  setInputs({});
}

CustomersTable::~CustomersTable() = default;

void CustomersTable::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  const bool withType = inputs_.customerType == QLatin1String("All Customers");
  model_->setPage(inputs_.customers, withType);
  model_->setSelectedIds(inputs_.selectedIds);
  header_->setSort(inputs_.sortKey, inputs_.sortAscending);
  using Action = CustomersTableDelegate::Action;
  QList<Action> actions{
      {"whatsapp", ui::Icon::WhatsApp, ui::colors::whatsApp, QStringLiteral("WhatsApp")},
      {"reminder", ui::Icon::Bell, 0xFF0D9488, l10n::text("send_pickup_reminder")},
      {"view", ui::Icon::Eye, 0xFF4F46E5, l10n::text("view")},
      {"edit", ui::Icon::Pencil, 0xFFEA580C, l10n::text("edit")},
  };
  // Runs parallel to `actions`: the entry at one index enables the action at the same index, so an
  // action added or moved needs the same change here.
  QList<bool> enabled{bool(inputs_.onWhatsApp), bool(inputs_.onPickupReminder), bool(inputs_.onView),
                      bool(inputs_.onEdit)};
  if (inputs_.canDelete) {
    actions.append({"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete")});
    enabled.append(bool(inputs_.onDelete));
  }
  delegate_->setActions(actions, enabled);
  delegate_->setStatusEnabled(bool(inputs_.onStatusChange));
  for (int column = 0; column < model_->columnCount(); ++column) {
    header_->resizeSection(column,
                           ui::scaledPixels(this, naturalWidth(model_->columnAt(column), int(actions.size()))));
  }
  // Scrolling is reset only when the row count, page or page size differs, so a tick or a status
  // change keeps the place. Going from page 0 to 1 turns {10, 0, 10} into {10, 1, 10} and scrolls
  // back.
  const std::tuple<std::size_t, int, int> identity{inputs_.customers.size(), inputs_.pageIndex, inputs_.pageSize};
  if (identity != pageIdentity_) {
    pageIdentity_ = identity;
    view_->horizontalScrollBar()->setValue(0);
    view_->verticalScrollBar()->setValue(0);
  }
  // The view must be current before showRowsInView, which does nothing while it is hidden, and the
  // bar needs its full range first, since that call then narrows it.
  stack_->setCurrentWidget(inputs_.customers.empty() ? empty_ : view_);
  pageBar_->setParams({inputs_.firstRowNumber, inputs_.lastRowNumber, inputs_.totalCount, inputs_.pageIndex,
                       inputs_.pageSize, inputs_.onPrevPage, inputs_.onNextPage, inputs_.onPageSizeChanged});
  showRowsInView();
}

bool CustomersTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    showRowsInView();
  }
  return QWidget::eventFilter(watched, event);
}

// Finds the rows at the viewport's edges, then drops an edge row less than half in view. With rows
// 60 high, a viewport of 300 and a scroll of 40, row 0 has its middle at -10 and is dropped, while
// row 5 has its middle at 290 and stays; on a page starting at 11 the bar shows 12 to 16.
void CustomersTable::showRowsInView() {
  const int rows = model_->rowCount();
  const int height = view_->viewport()->height();
  if (rows == 0 || !view_->isVisible() || height <= 0) {
    return;  // nothing on screen: the page's range stands
  }
  // A row counts as shown with at least half of it in view.
  const auto shown = [this, height](int row) {
    const int middle = view_->rowViewportPosition(row) + view_->rowHeight(row) / 2;
    return middle >= 0 && middle < height;
  };
  int first = std::max(0, view_->rowAt(0));
  int last = view_->rowAt(height - 1);
  // rowAt gives -1 when the rows end above the bottom edge; the page's last row is then the end.
  last = last < 0 ? rows - 1 : last;
  // Comparing with `last` keeps at least one row in the range, however low the viewport.
  if (!shown(first) && first < last) {
    ++first;
  }
  if (!shown(last) && last > first) {
    --last;
  }
  pageBar_->showRows(inputs_.firstRowNumber + first, inputs_.firstRowNumber + last);
}

bool CustomersTable::showsEmptyState() const { return stack_->currentWidget() == empty_; }

void CustomersTable::pickStatus(const QString& rowId, const QString& status) {
  const int row = model_->rowOfId(rowId);
  // The order matters: without a handler the model is left alone, and the handler runs only if the
  // model took the pick, with the row as it stands afterwards.
  if (row >= 0 && inputs_.onStatusChange && model_->pickStatus(row, status)) {
    inputs_.onStatusChange(model_->row(row), status);
  }
}

void CustomersTable::openStatusMenu(int row, const QRect& chip) {
  const QString rowId = model_->row(row).id;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const QString& status : inputs_.statuses) {
    QAction* entry = menu->addAction(ui::icon(ui::Icon::Circle, CustomersTableModel::statusColor(status.toLower())),
                                     l10n::text(status.toUtf8().constData()));
    connect(entry, &QAction::triggered, this, [this, rowId, status] { pickStatus(rowId, status); });
  }
  // popup does not wait for a choice, so the entries hold their own copies of the id and status,
  // and the menu deletes itself on closing.
  menu->popup(view_->viewport()->mapToGlobal(chip.bottomLeft()));
}

void CustomersTable::runRowAction(int row, const QString& action) {
  const std::pair<const char*, RowHandler*> handlers[] = {
      {"whatsapp", &inputs_.onWhatsApp}, {"reminder", &inputs_.onPickupReminder}, {"view", &inputs_.onView},
      {"edit", &inputs_.onEdit},         {"delete", &inputs_.onDelete},
  };
  // A name click arrives here as "view" even with no view handler, so an empty handler is skipped;
  // calling one would throw. The ids must match those given to the delegate in setInputs.
  for (const auto& [id, handler] : handlers) {
    if (action == QLatin1String(id) && *handler) {
      (*handler)(model_->row(row));
    }
  }
}
