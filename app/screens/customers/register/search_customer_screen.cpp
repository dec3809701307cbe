/*
 * Wires the register's model, actions, filters bar, table and due-today list into one page.
 * Choices made in the bar and the table go through callbacks to the model or to RegisterActions.
 * The model's changed signal runs render, which hands the model's state back to the widgets as a
 * whole. A reload of the model also fetches the due-today list again, and that list's own changed
 * signal sets the count on the header's button. Loading starts from the event loop, after the
 * constructor has made all connections.
 */
#include "screens/customers/register/search_customer_screen.h"

#include <QLocale>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "screens/customers/register/actions/register_actions.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/day_of.h"
#include "screens/customers/register/due_today/due_today_button.h"
#include "screens/customers/register/due_today/due_today_dialog.h"
#include "screens/customers/register/due_today/due_today_list.h"
#include "screens/customers/register/customers_table.h"
#include "screens/customers/register/filters_bar.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "ui/busy_spinner.h"
#include "ui/floating_message.h"

// Members are initialised in the order the header declares them: model_ must come before actions_,
// which takes a reference to it. bar_ starts as null and is made in the body, since its callbacks
// need both.
SearchCustomerScreen::SearchCustomerScreen(RegisterServices services, QWidget* parent)
    : QWidget(parent),
      model_(new CustomerRegisterModel(services.api, this)),
      actions_(new RegisterActions(services, *model_, this)),
      dueToday_(new DueTodayList(services.api, this)),
      bar_(nullptr),
      // In the page from the start: the stack shows its first widget as it takes it, and a
      // widget without a parent would open as a window of its own and take the focus.
      table_(new CustomersTable(this)),
      spinner_(new BusySpinner(100)),
      stack_(new QStackedLayout),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("searchCustomerScreen"));
  // The callbacks hold these pointers by value and own nothing, so neither object may be replaced
  // or deleted while the bar or the table can still call.
  CustomerRegisterModel* model = model_;
  RegisterActions* actions = actions_;
  bar_ = new FiltersBar({
      .onCustomerTypeChanged = [model](const QString& type) { model->setCustomerType(type); },
      .onDateFromChanged = [model](std::optional<QDate> day) { model->setDateFrom(day); },
      .onDateToChanged = [model](std::optional<QDate> day) { model->setDateTo(day); },
      .onSearchChanged = [model](const QString& text) { model->setSearchText(text); },
      .onRefresh = [model] { model->refresh(); },
      .onExport = [actions] { actions->exportToExcel(); },
      .onDeleteSelected = [actions] { actions->deleteSelectedCustomers(); },
      .onGenderChanged = [model](const QString& value) { model->setGender(value); },
      .onFulfillmentChanged = [model](const QString& value) { model->setFulfillment(value); },
      .onBirthdayChanged = [model](const QString& value) { model->setBirthday(value); },
      .onStatusChanged = [model](const QString& value) { model->setStatus(value); },
      .onBalanceChanged = [model](const QString& value) { model->setBalance(value); },
      .onClearFilters = [model] { model->clearFilters(); },
      .onBirthdayDayChanged = [model](QDate day) { model->setCustomBirthday(day); },
  });
  column_->setContentsMargins(24, 20, 24, 20);
  column_->setSpacing(16);
  // Called before the bar is added, so the header takes the top of the column. It also makes
  // dueButton_, which the connection to the due-today list uses further down.
  replaceHeader();
  column_->addWidget(bar_);
  // Table and spinner share one place in the page; render chooses which of them is in front.
  stack_->addWidget(table_);
  stack_->addWidget(spinner_);
  column_->addLayout(stack_, 1);

  connect(model_, &CustomerRegisterModel::changed, this, &SearchCustomerScreen::render);
  // The due-today list follows each refresh of the register.
  connect(model_, &CustomerRegisterModel::reloaded, dueToday_, &DueTodayList::fetchDueToday);
  // Reads dueButton_ through the screen when the signal comes, instead of capturing the button,
  // because replaceHeader makes a new one each time the total changes.
  connect(dueToday_, &DueTodayList::changed, this, [this] {
    dueButton_->setCount(static_cast<int>(dueToday_->rows().size()));
  });
  connect(model_, &CustomerRegisterModel::loadFailed, this,
          [this](const QString& message) { FloatingMessage::show(this, message, FloatingMessage::Tone::Error); });
  // Called once by hand: otherwise the bar and the table would have no inputs until the model's
  // first changed signal.
  render();
  // Started once the page is in place, as the home shell shows it.
  QTimer::singleShot(0, model_, &CustomerRegisterModel::start);
  // The first fetch doesn't wait for the model's reloaded signal. Each of the two timers has its
  // target as context, so the call is dropped if that object is gone before the event loop gets to
  // it.
  QTimer::singleShot(0, dueToday_, &DueTodayList::fetchDueToday);
}

// Rows, loading flag, shop name and currency are read once, as the dialog opens; nothing here
// passes later changes on to it. A delivery notice therefore carries the shop name and currency of
// that moment.
void SearchCustomerScreen::showDueTodayDialog() {
  RegisterActions* actions = actions_;
  const QString shopName = model_->shopName();
  const QString currency = model_->currency();
  DueTodayDialog::open(this, {.rows = dueToday_->rows(),
                              .loading = dueToday_->isLoading(),
                              .currency = currency,
                              .onView = [actions](const CustomerItem& row) { actions->viewCustomer(row); },
                              .onCall = [actions](const CustomerItem& row) { actions->callCustomer(row); },
                              .onNotice = [actions, shopName, currency](const CustomerItem& row) {
                                actions->sendDeliveryNotice(row, shopName, currency);
                              }});
}

// Asks the stack and not the model, so the answer is what the last render put in front.
bool SearchCustomerScreen::showsSpinner() const { return stack_->currentWidget() == spinner_; }

// Builds a whole new header, as the total is part of its subtitle. The constructor calls it while
// header_ is still null; after that, render calls it when the total has changed.
void SearchCustomerScreen::replaceHeader() {
  headerTotal_ = model_->total();
  const QString total = l10n::leftToRight(NumberPattern(QLocale::c(), 0, 0).format(double(headerTotal_)));
  dueButton_ = new DueTodayButton([this] { showDueTodayDialog(); });
  // A new button knows nothing of its predecessor's count, and rebuilding the header makes the
  // list send no signal, so the count is set here.
  dueButton_->setCount(static_cast<int>(dueToday_->rows().size()));
  auto* header = new StockPageHeader({.title = l10n::text("search_customers"),
                                      .subtitle = l10n::plural("cs_subtitle", headerTotal_, {total}),
                                      .icon = ui::Icon::Search,
                                      .actions = {dueButton_}});
  if (header_ != nullptr) {
    // replaceWidget puts the new header in the old one's place and returns the old layout item,
    // which now belongs to the caller. Deleting that item leaves the old widget itself alive.
    delete column_->replaceWidget(header_, header);
    // Left to the event loop, so a rebuild set off from one of the old header's own event handlers
    // doesn't destroy it while the handler still runs.
    header_->deleteLater();
  } else {
    column_->addWidget(header);
  }
  header_ = header;
}

void SearchCustomerScreen::render() {
  // headerTotal_ is the total the header was built with. A change from 120 to 118 rebuilds it; a
  // new page with the total still at 120 keeps the header and its button.
  if (headerTotal_ != model_->total()) {
    replaceHeader();
  }
  const RegisterFilters& filters = model_->filters();
  bar_->setInputs({.customerType = filters.customerType,
                   .totalCount = model_->total(),
                   .dateFrom = dayOf(filters.dateFrom),
                   .dateTo = dayOf(filters.dateTo),
                   .searchText = filters.searchText,
                   .selectedCount = static_cast<int>(model_->selectedIds().size()),
                   .gender = filters.gender,
                   .fulfillment = filters.fulfillment,
                   .birthday = filters.birthday,
                   .status = filters.status,
                   .balance = filters.balance,
                   .birthdayDay = filters.customBirthday,
                   .activeFilters = filters.activeCount()});
  CustomerRegisterModel* model = model_;
  RegisterActions* actions = actions_;
  const CustomerRegisterModel::Range range = model_->range();
  CustomersTable::Inputs inputs{
      .customers = model_->rows(),
      .totalCount = model_->total(),
      .firstRowNumber = range.from,
      .lastRowNumber = range.to,
      .customerType = filters.customerType,
      .sortKey = model_->sortColumn(),
      .sortAscending = model_->sortAscending(),
      .onSort = [model](int key, bool ascending) { model->sort(key, ascending); },
      .selectedIds = model_->selectedIds(),
      .onSelect = [model](const QString& id, bool selected) { model->select(id, selected); },
      .statuses = RegisterFilters::rowStatuses(),
      .onStatusChange = [actions](const CustomerItem& row, const QString& status) { actions->changeStatus(row, status); },
      .onWhatsApp = [actions](const CustomerItem& row) { actions->openWhatsApp(row); },
      .onPickupReminder = [actions](const CustomerItem& row) { actions->sendPickupReminder(row); },
      .onView = [actions](const CustomerItem& row) { actions->viewCustomer(row); },
      .onEdit = [actions](const CustomerItem& row) { actions->editCustomer(row); },
      .onDelete = [actions](const CustomerItem& row) { actions->deleteCustomer(row); },
      .pageIndex = model_->pageIndex(),
      .pageSize = model_->pageSize(),
      .onPageSizeChanged = [model](int size) { model->setPageSize(size); },
      .canDelete = model_->canDelete(),
  };
  // The callback stays unset when there is no such page. A RegisterPageBar given an unset one
  // leaves its button without an action.
  if (model_->hasPreviousPage()) {
    inputs.onPrevPage = [model] { model->previousPage(); };
  }
  if (model_->hasNextPage()) {
    inputs.onNextPage = [model] { model->nextPage(); };
  }
  table_->setInputs(std::move(inputs));
  // Comes after setInputs, so the table isn't brought to the front with the rows of an earlier
  // render. The cast gives both branches the common type QWidget*.
  stack_->setCurrentWidget(model_->isLoading() ? spinner_ : static_cast<QWidget*>(table_));
}
