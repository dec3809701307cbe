#pragma once

#include <functional>

#include <QAbstractListModel>

#include "screens/customers/order/lookups/picker_row.h"

// The rows of a picker's list, read one by one as the view paints them: a list of
// thousands of lens lines costs only the rows in sight.
class PickerListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kRowRole = Qt::UserRole + 1;

  explicit PickerListModel(QObject* parent = nullptr);

  void setRows(int count, std::function<PickerRow(int row)> rowAt);
  PickerRow row(int index) const { return rowAt_(index); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  int count_ = 0;
  std::function<PickerRow(int)> rowAt_;
};

Q_DECLARE_METATYPE(PickerRow)
