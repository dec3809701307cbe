#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class AuditRowsModel;

// The visible rows of an audit table: those with a cell whose lower-cased display text
// holds the search, in the owner's order or sorted by one column (a numeric column by
// its numbers, another by its lower-cased texts' character codes). Rows that compare
// alike keep the owner's order in either direction.
class AuditRowFilter final : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit AuditRowFilter(AuditRowsModel& rows, QObject* parent = nullptr);

  // As typed; blanks around it are ignored.
  void setSearch(const QString& text);
  // The owner's index of the visible row `visible`.
  int sourceRow(int visible) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  const AuditRowsModel& rows_;
  QString search_;
};
