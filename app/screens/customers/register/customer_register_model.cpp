/*
 * Holds the filters, sorting, page position, loaded rows and selected ids, and turns them into
 * backend reads. Filter setters that reload go back to the first page, sorting and paging load
 * from the current position, and typed search text waits in `settledSearch_`. Each load is
 * numbered, and its answer replaces rows and totals only if no later load has started. Edits and
 * removals touch the loaded page alone, while the selection is a set of ids apart from the rows
 * and so outlasts a reload.
 */
#include "screens/customers/register/customer_register_model.h"

#include <algorithm>
#include <iterator>

#include <QTime>

#include <qcoro/qcorotask.h>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/register/customer_service.h"
#include "screens/customers/register/held_status_changes.h"

namespace {

// Indexed by the table's column number, so the order matters. `queryFor` checks against a bound of
// 5, which has to change together with this list.
const char* const kSortKeys[] = {"name", "whatsapp_number", "serial", "balance", "status"};

// A filter on its neutral choice becomes no value, and the query then leaves its key out.
std::optional<QString> unlessNeutral(const QString& value, const QString& neutral) {
  return value == neutral ? std::nullopt : std::optional(value);
}

std::optional<QString> birthdayParameter(const RegisterFilters& filters) {
  if (filters.birthday == QLatin1String("Today")) {
    return QStringLiteral("today");
  }
  if (filters.birthday == QLatin1String("This Week")) {
    return QStringLiteral("this_week");
  }
  if (filters.birthday == QLatin1String("This Month")) {
    return QStringLiteral("this_month");
  }
  if (filters.birthday == RegisterFilters::kCustomDate && filters.customBirthday) {
    // The year is dropped: 4 March of whatever year is sent as "03-04". A custom choice without a
    // day falls through to no filter.
    return filters.customBirthday->toString(QStringLiteral("MM-dd"));
  }
  return std::nullopt;
}

// Whatever is neither of the two known choices counts as repairs.
QString kindOf(const QString& customerType) {
  if (customerType == RegisterFilters::kAllCustomers) {
    return QStringLiteral("all");
  }
  return customerType == RegisterFilters::kPrescriptionCustomers ? QStringLiteral("prescriptions")
                                                                 : QStringLiteral("repairing");
}

}  // namespace

CustomerRegisterModel::CustomerRegisterModel(ApiService& api, QObject* parent)
    : QObject(parent), api_(api) {}

CustomerRegisterModel::~CustomerRegisterModel() = default;

void CustomerRegisterModel::start() {
  loadRole();
  fetchCustomers();
}

void CustomerRegisterModel::loadRole() {
  const SettingsStore& settings = SettingsStore::instance();
  // Without a stored role the user counts as staff, which `canDelete` refuses.
  role_ = settings.get(keys::accountType).value_or(QStringLiteral("staff"));
  currency_ = settings.get(keys::currency).value_or(QStringLiteral("PKR"));
  shopName_ = settings.get(keys::shopNameTwin).value_or(QStringLiteral("Our Shop"));
  emit changed();
}

bool CustomerRegisterModel::canDelete() const {
  return role_ == QLatin1String("owner") || role_ == QLatin1String("admin");
}

CustomerRegisterModel::Range CustomerRegisterModel::rangeFor(qint64 total, int pageIndex, int pageSize,
                                                             qint64 rowCount) {
  // Returns early because `std::clamp` needs its lower bound not to exceed the upper, and a total
  // of 0 would break that for the start.
  if (total == 0) {
    return {};
  }
  // Widened before multiplying so that the product cannot overflow an int. Page index 2 of size 10
  // with 3 rows and a total of 23 gives 21 to 23; if the total has shrunk to 5 and no rows came,
  // the clamps give 5 to 5.
  const qint64 start = static_cast<qint64>(pageIndex) * pageSize;
  return {std::clamp<qint64>(start + 1, 1, total), std::clamp<qint64>(start + rowCount, 0, total)};
}

CustomerQuery CustomerRegisterModel::queryFor(const RegisterFilters& filters, int pageIndex, int pageSize,
                                              int sortColumn, bool sortAscending, const QString& userId) {
  CustomerQuery query;
  query.pageSize = pageSize;
  query.status = filters.status == RegisterFilters::kAll ? std::nullopt : std::optional(filters.status.toLower());
  query.kind = kindOf(filters.customerType);
  query.userId = userId;
  query.query = filters.searchText.trimmed();
  // The model counts pages from 0, the query from 1.
  query.page = pageIndex + 1;
  // A column outside the list, such as -1, sorts by date.
  query.sortBy = sortColumn >= 0 && sortColumn < 5 ? QLatin1String(kSortKeys[sortColumn]) : QStringLiteral("date");
  query.sortAsc = sortAscending;
  // Only the day is passed on; the time of day that the setters add does not reach the query.
  query.dateFrom = filters.dateFrom ? std::optional(filters.dateFrom->date()) : std::nullopt;
  query.dateTo = filters.dateTo ? std::optional(filters.dateTo->date()) : std::nullopt;
  query.gender = unlessNeutral(filters.gender, RegisterFilters::kAll);
  query.fulfillment = unlessNeutral(filters.fulfillment, RegisterFilters::kAll);
  query.birthday = birthdayParameter(filters);
  query.balance = unlessNeutral(filters.balance, RegisterFilters::kAllAccounts);
  return query;
}

void CustomerRegisterModel::fetchCustomers() { load(false); }

// With `announce` set, a successful load also emits `reloaded`; a failed one or one overtaken by a
// newer load does not.
void CustomerRegisterModel::load(bool announce) {
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  // Without a shop nothing is requested, and the rows already loaded stay.
  if (!userId || userId->isEmpty()) {
    loading_ = false;
    emit changed();
    return;
  }
  loading_ = true;
  emit changed();
  const quint64 number = ++loadNumber_;
  const CustomerQuery query = queryFor(filters_, pageIndex_, pageSize_, sortColumn_, sortAscending_, *userId);
  QCoro::Task<RecordRead<CustomerPage>> loading = CustomerService::fetchCustomers(query, api_);
  // Loads may overlap: only the newest one's answer counts, and only while the register lives.
  QCoro::connect(std::move(loading), this, [this, number, announce](const RecordRead<CustomerPage>& page) {
    // If loads 4 and 5 overlap and 4 answers last, its answer is dropped here; `loading_` is left
    // alone too, since it belongs to load 5.
    if (number != loadNumber_) {
      return;
    }
    loading_ = false;
    // Rows, total and paging flags stay as they were, so the last good page remains in view. The
    // loading state is cleared and announced before the error is.
    if (!page.ok()) {
      emit changed();
      emit loadFailed(QStringLiteral("Failed to load: ") + page.error());
      return;
    }
    // Changes still waiting in the outbox are laid over the backend's rows; otherwise a reload
    // would show the old status until they are sent.
    rows_ = HeldStatusChanges::inOutbox().appliedTo(page.value().items);
    total_ = page.value().total;
    hasPrevious_ = pageIndex_ > 0;
    // Index 1 of size 10 covers records 11 to 20, so a total of 20 has no next page and 21 has
    // one.
    hasNext_ = static_cast<qint64>(pageIndex_ + 1) * pageSize_ < total_;
    emit changed();
    if (announce) {
      emit reloaded();
    }
  });
}

void CustomerRegisterModel::reloadFirstPage() {
  pageIndex_ = 0;
  fetchCustomers();
}

// `filter` is a reference to a field of `filters_`, so it has to be assigned before the reload
// builds its query. No value means the neutral choice.
void CustomerRegisterModel::setFilter(QString& filter, const std::optional<QString>& value, const QString& neutral) {
  filter = value.value_or(neutral);
  reloadFirstPage();
}

void CustomerRegisterModel::setCustomerType(const std::optional<QString>& type) {
  setFilter(filters_.customerType, type, RegisterFilters::kAllCustomers);
}

void CustomerRegisterModel::setGender(const std::optional<QString>& gender) {
  setFilter(filters_.gender, gender, RegisterFilters::kAll);
}

void CustomerRegisterModel::setFulfillment(const std::optional<QString>& fulfillment) {
  setFilter(filters_.fulfillment, fulfillment, RegisterFilters::kAll);
}

void CustomerRegisterModel::setBirthday(const std::optional<QString>& birthday) {
  setFilter(filters_.birthday, birthday, RegisterFilters::kAll);
}

void CustomerRegisterModel::setStatus(const std::optional<QString>& status) {
  setFilter(filters_.status, status, RegisterFilters::kAll);
}

void CustomerRegisterModel::setBalance(const std::optional<QString>& balance) {
  setFilter(filters_.balance, balance, RegisterFilters::kAllAccounts);
}

void CustomerRegisterModel::setCustomBirthday(const std::optional<QDate>& day) {
  // The day counts only while the birthday filter is on the custom choice.
  filters_.customBirthday = day;
  reloadFirstPage();
}

void CustomerRegisterModel::setDateFrom(const std::optional<QDate>& day) {
  // Together with the 23:59:59 in `setDateTo`, this makes the range cover both end days whole.
  filters_.dateFrom = day ? std::optional(QDateTime(*day, QTime(0, 0, 0))) : std::nullopt;
  reloadFirstPage();
}

void CustomerRegisterModel::setDateTo(const std::optional<QDate>& day) {
  filters_.dateTo = day ? std::optional(QDateTime(*day, QTime(23, 59, 59))) : std::nullopt;
  reloadFirstPage();
}

void CustomerRegisterModel::setPageSize(int size) {
  pageSize_ = size;
  reloadFirstPage();
}

void CustomerRegisterModel::clearFilters() {
  // Cancelled first, so that a search edit still waiting does not act after the filters are
  // cleared.
  settledSearch_.cancel();
  filters_ = RegisterFilters{};
  reloadFirstPage();
}

void CustomerRegisterModel::sort(int column, bool ascending) {
  // A newly chosen column starts ascending whatever was asked; only the column already sorted by
  // follows the argument. The page position is kept.
  sortAscending_ = column == sortColumn_ ? ascending : true;
  sortColumn_ = column;
  fetchCustomers();
}

void CustomerRegisterModel::nextPage() {
  if (hasNext_) {
    ++pageIndex_;
    fetchCustomers();
  }
}

void CustomerRegisterModel::previousPage() {
  if (hasPrevious_) {
    --pageIndex_;
    fetchCustomers();
  }
}

void CustomerRegisterModel::refresh() { load(true); }

void CustomerRegisterModel::setSearchText(const QString& text) {
  // Stored at once so the view shows what is typed. A load started for another reason meanwhile
  // already uses this text.
  filters_.searchText = text;
  emit changed();
  settledSearch_.edit(text);
}

void CustomerRegisterModel::select(const QString& id, bool selected) {
  if (selected) {
    selectedIds_.insert(id);
  } else {
    selectedIds_.erase(id);
  }
  emit changed();
}

void CustomerRegisterModel::clearSelection() {
  selectedIds_.clear();
  emit changed();
}

// Gives a copy, so the caller can keep it across waits while the page's rows are replaced.
std::optional<CustomerItem> CustomerRegisterModel::rowWithId(const QString& id) const {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&id](const CustomerItem& row) { return row.id == id; });
  return found == rows_.end() ? std::nullopt : std::optional(*found);
}

bool CustomerRegisterModel::replaceRow(const CustomerItem& current, const CustomerItem& replacement) {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&current](const CustomerItem& row) {
    // `raw` is compared by address, so a row read anew no longer matches even with equal content,
    // and a late rollback leaves it alone. Status and balance must match too, which keeps a newer
    // change from being overwritten. Comparing the doubles exactly works because rows are copied,
    // not recalculated.
    return row.id == current.id && row.raw == current.raw && row.status == current.status &&
           row.balance == current.balance;
  });
  if (found == rows_.end()) {
    return false;
  }
  *found = replacement;
  emit changed();
  return true;
}

void CustomerRegisterModel::removeRows(const QString& id) {
  std::erase_if(rows_, [&id](const CustomerItem& row) { return row.id == id; });
  emit changed();
}

std::vector<CustomerItem> CustomerRegisterModel::selectedRowsOfPage() const {
  std::vector<CustomerItem> chosen;
  // The result follows the order of the page, not the order of selection, and selected ids that
  // are not on this page are passed over.
  std::copy_if(rows_.begin(), rows_.end(), std::back_inserter(chosen),
               [this](const CustomerItem& row) { return selectedIds_.contains(row.id); });
  return chosen;
}
