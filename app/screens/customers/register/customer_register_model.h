#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QDate>
#include <QObject>
#include <QString>

#include "screens/customers/register/customer_item.h"
#include "screens/customers/register/customer_query.h"
#include "screens/customers/register/register_filters.h"
#include "utils/settled_search.h"

class ApiService;

// The customer register's state without its widgets: the filters, the sort, the page
// shown, the selection, and the loads that fill it. Only the newest load's reply or
// failure is applied; a reply that comes after the register is gone is dropped.
class CustomerRegisterModel : public QObject {
  Q_OBJECT

 public:
  struct Range {
    qint64 from = 0;
    qint64 to = 0;
    bool operator==(const Range&) const = default;
  };

  explicit CustomerRegisterModel(ApiService& api, QObject* parent = nullptr);
  ~CustomerRegisterModel() override;

  // Reads who is signed in and loads the first page.
  void start();
  void loadRole();
  void fetchCustomers();

  const RegisterFilters& filters() const { return filters_; }
  const std::vector<CustomerItem>& rows() const { return rows_; }
  qint64 total() const { return total_; }
  int pageIndex() const { return pageIndex_; }
  int pageSize() const { return pageSize_; }
  int sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return sortAscending_; }
  bool isLoading() const { return loading_; }
  // Whether a search typed waits for the typing to pause.
  bool isSearchPending() const { return settledSearch_.isPending(); }
  bool hasNextPage() const { return hasNext_; }
  bool hasPreviousPage() const { return hasPrevious_; }
  const std::set<QString>& selectedIds() const { return selectedIds_; }
  QString role() const { return role_; }
  QString currency() const { return currency_; }
  QString shopName() const { return shopName_; }
  // Owners and admins delete; everyone else may not.
  bool canDelete() const;
  Range range() const { return rangeFor(total_, pageIndex_, pageSize_, static_cast<qint64>(rows_.size())); }

  static Range rangeFor(qint64 total, int pageIndex, int pageSize, qint64 rowCount);
  // The register service's inputs for the given state.
  static CustomerQuery queryFor(const RegisterFilters& filters, int pageIndex, int pageSize, int sortColumn,
                                bool sortAscending, const QString& userId);

  void setCustomerType(const std::optional<QString>& type);
  void setGender(const std::optional<QString>& gender);
  void setFulfillment(const std::optional<QString>& fulfillment);
  void setBirthday(const std::optional<QString>& birthday);
  void setStatus(const std::optional<QString>& status);
  void setBalance(const std::optional<QString>& balance);
  void setCustomBirthday(const std::optional<QDate>& day);
  void setDateFrom(const std::optional<QDate>& day);
  void setDateTo(const std::optional<QDate>& day);
  void setPageSize(int size);
  void clearFilters();
  // A column asked for by the table: the direction asked is kept for the current column,
  // a new column starts ascending. The page stays.
  void sort(int column, bool ascending);
  void nextPage();
  void previousPage();
  // Reloads the page as it stands; `reloaded` follows once it has been read.
  void refresh();
  // Every change of the search text; an empty text or one of three letters or more
  // reloads the first page once the typing pauses.
  void setSearchText(const QString& text);
  void select(const QString& id, bool selected);
  void clearSelection();

  // The row shown with that id, if any.
  std::optional<CustomerItem> rowWithId(const QString& id) const;
  // Puts `replacement` in the place of `current` while the list still shows that very row
  // (same record, status and balance); false when a reload or another change came first.
  bool replaceRow(const CustomerItem& current, const CustomerItem& replacement);
  // Takes every row with that id off the page; the total and the selection stay.
  void removeRows(const QString& id);
  // The rows of this page whose ids are selected, in page order.
  std::vector<CustomerItem> selectedRowsOfPage() const;

 signals:
  void changed();
  // "Failed to load: " and the reason.
  void loadFailed(const QString& message);
  void reloaded();

 private:
  // Sets a filter to `value` (or `neutral` for none) and loads the first page.
  void setFilter(QString& filter, const std::optional<QString>& value, const QString& neutral);
  void reloadFirstPage();
  void load(bool announce);

  ApiService& api_;
  RegisterFilters filters_;
  std::vector<CustomerItem> rows_;
  qint64 total_ = 0;
  int pageIndex_ = 0;
  int pageSize_ = 10;
  int sortColumn_ = 5;
  bool sortAscending_ = false;
  bool loading_ = false;
  bool hasNext_ = true;
  bool hasPrevious_ = false;
  std::set<QString> selectedIds_;
  QString role_ = QStringLiteral("staff");
  QString currency_ = QStringLiteral("PKR");
  QString shopName_ = QStringLiteral("Our Shop");
  quint64 loadNumber_ = 0;
  // Reloads the first page with the search text as it stands when the typing pauses.
  SettledSearch settledSearch_{[this](const QString&) { reloadFirstPage(); }};
};
