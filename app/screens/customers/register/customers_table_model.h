#pragma once

#include <map>
#include <set>
#include <vector>

#include <QAbstractTableModel>
#include <QRgb>

#include "screens/customers/register/customer_item.h"

// The cells of the register's page: the rows the register gives, the type column only
// while both kinds are listed, and a status the user has just picked for a row, which
// shows until the register next gives its rows.
class CustomersTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class Column { Select, Name, Contact, Serial, Balance, Status, Fulfillment, Date, Type, Actions };

  explicit CustomersTableModel(QObject* parent = nullptr);

  // A new page, or the page read again: the register's rows decide from now on. The very
  // rows already shown change nothing.
  void setPage(std::vector<CustomerItem> rows, bool withType);
  void setSelectedIds(std::set<QString> ids);
  // Shows `status` for the row at once; false when it is what the row shows already.
  bool pickStatus(int row, const QString& status);

  const CustomerItem& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
  // Where the row with `id` stands on the page now; -1 once the page no longer has it.
  int rowOfId(const QString& id) const;
  int pageRowCount() const { return static_cast<int>(rows_.size()); }
  Column columnAt(int column) const { return columns_.at(static_cast<std::size_t>(column)); }
  bool isSelected(int row) const;
  // Every row of the page is selected, and there is one.
  bool allSelected() const;
  // "completed", "cancelled" or "pending".
  QString shownStatus(int row) const;

  // The register's sort key of a column (0 name to 5 date); -1 when it does not sort.
  static int sortKeyOf(Column column);
  // The balance as the register shows it: grouped, with its cents unless it is whole.
  static QString balanceText(double balance);
  static QString contactOf(const CustomerItem& row);
  static QString serialText(const CustomerItem& row);
  static QString bookedBy(const CustomerItem& row);
  static QRgb avatarColor(const QString& name);
  static QRgb statusColor(const QString& status);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QString text(int row, Column column) const;

  std::vector<CustomerItem> rows_;
  std::vector<Column> columns_;
  std::set<QString> selectedIds_;
  std::map<QString, QString> pickedStatuses_;
};
