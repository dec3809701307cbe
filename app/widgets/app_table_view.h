#pragma once

#include <QTableView>

class AppTableDelegate;
class AppTableModel;

// A data table of the management screens: the kit's look over an AppTableModel, the
// columns at their natural widths at every zoom, and the row actions reported by the
// screen's index of the row. To sort from code, set the header's sort indicator as a
// click does: Qt 6.4's sortByColumn sorts twice. The row actions work from the keyboard
// too: in an actions cell, Left and Right pick one and Space or Enter triggers it.
class AppTableView final : public QTableView {
  Q_OBJECT

 public:
  explicit AppTableView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // Columns that share the table's width in the proportions of their natural widths, so
  // that together they fill it exactly, wider or narrower.
  void setColumnsFillWidth(bool fill);

 signals:
  void actionTriggered(int row, const QString& action);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyColumnWidths();
  AppTableDelegate* delegate() const;

  bool fillWidth_ = false;
};
