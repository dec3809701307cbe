#pragma once

#include <functional>
#include <set>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "screens/customers/register/customer_item.h"
#include "screens/customers/register/register_page_bar.h"

class CustomersTableDelegate;
class CustomersTableHeader;
class CustomersTableModel;
class QStackedLayout;
class QTableView;

// The register's page as a table in a card, with its page bar. It keeps no data: each
// change comes from the register through setInputs, and each click goes back to it
// through a handler. A missing handler leaves its control disabled.
class CustomersTable final : public QWidget {
  Q_OBJECT

 public:
  using RowHandler = std::function<void(const CustomerItem&)>;

  struct Inputs {
    std::vector<CustomerItem> customers;
    qint64 totalCount = 0;
    qint64 firstRowNumber = 0;
    qint64 lastRowNumber = 0;
    QString customerType;
    int sortKey = 5;
    bool sortAscending = false;
    std::function<void(int key, bool ascending)> onSort{};
    std::set<QString> selectedIds;
    std::function<void(const QString& id, bool selected)> onSelect{};
    QStringList statuses;
    std::function<void(const CustomerItem&, const QString&)> onStatusChange{};
    RowHandler onWhatsApp{};
    RowHandler onPickupReminder{};
    RowHandler onView{};
    RowHandler onEdit{};
    RowHandler onDelete{};
    int pageIndex = 0;
    int pageSize = 10;
    std::function<void()> onPrevPage{};
    std::function<void()> onNextPage{};
    std::function<void(int)> onPageSizeChanged{};
    bool canDelete = false;
  };

  explicit CustomersTable(QWidget* parent = nullptr);
  ~CustomersTable() override;

  void setInputs(Inputs inputs);

  QTableView* view() const { return view_; }
  CustomersTableModel* model() const { return model_; }
  CustomersTableHeader* header() const { return header_; }
  RegisterPageBar* pageBar() const { return pageBar_; }
  bool showsEmptyState() const;
  // A status picked in the drop-down of the row with `rowId`, as a click on one of its
  // entries does. The menu stays open while the page may change under it (a search, a
  // refresh, a deletion), so it names its row by id: a row gone from the page takes
  // nothing, and no other row takes the pick.
  void pickStatus(const QString& rowId, const QString& status);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page bar's range: the rows the view shows now, of the page's rows.
  void showRowsInView();
  void openStatusMenu(int row, const QRect& chip);
  void runRowAction(int row, const QString& action);

  Inputs inputs_;
  CustomersTableModel* model_;
  CustomersTableDelegate* delegate_;
  CustomersTableHeader* header_;
  QTableView* view_;
  QWidget* empty_;
  QStackedLayout* stack_;
  RegisterPageBar* pageBar_;
  // What makes a page another one: a new page starts at its top-left corner.
  std::tuple<std::size_t, int, int> pageIdentity_{0, -1, 0};
};
