#pragma once

#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QList>

#include "widgets/app_table_column.h"
#include "widgets/sort_ranks.h"

// The model of a kit table over rows the screen keeps: the screen says how many rows it
// has and each column reads what it shows from the screen's row at an index. Sorting
// reorders a list of row indexes, keyed once per row (by number, or by a collation key
// of the text), so that tens of thousands of rows sort in a blink. A column's keys are
// kept until the rows or the language change, so sorting by it again keys nothing.
class AppTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // What a pill cell is tinted with (a QRgb; none for plain text) or a text cell's text
  // is written in, the icon a pill leads with (a ui::Icon; none without), a badge's mark
  // and a text cell's tag.
  enum Role { ColorRole = Qt::UserRole + 1, MarkRole, IconRole, TagRole };

  explicit AppTableModel(QList<AppTableColumn> columns, QObject* parent = nullptr);

  // The screen's rows are new: `count` of them, shown in the screen's order.
  void resetRows(int count);
  // The screen's index of the row shown at `row`.
  int sourceRow(int row) const { return order_.at(static_cast<std::size_t>(row)); }
  const AppTableColumn& column(int column) const { return columns_.at(column); }
  // The actions the cell's row shows, in their order.
  QList<AppRowAction> rowActions(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  struct Sorting {
    int column;
    Qt::SortOrder order;
  };

  static bool showsText(AppTableColumn::Kind kind);
  const SortRanks& ranksOf(int column);
  void rekey();
  void reorder(std::vector<int> order);

  QList<AppTableColumn> columns_;
  std::vector<int> order_;
  // By column; none until the rows are first sorted by it.
  std::vector<std::optional<SortRanks>> ranks_;
  std::optional<Sorting> sorting_;
};
