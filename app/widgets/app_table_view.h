#pragma once

#include <QTableView>

class AppTableModel;

// A data table of the management screens: the kit's look over an AppTableModel, the
// columns at their natural widths at every zoom, and the row actions reported by the
// screen's index of the row.
class AppTableView final : public QTableView {
  Q_OBJECT

 public:
  explicit AppTableView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;

 signals:
  void actionTriggered(int row, const QString& action);

 protected:
  bool event(QEvent* event) override;

 private:
  void applyColumnWidths();
};
