/*
 * Gives a view its rows through a function called on each request, so no PickerRow is stored here
 * and whatever that function reads must outlast its use.
 */
#include "screens/customers/order/selectors/picker_list_model.h"

PickerListModel::PickerListModel(QObject* parent) : QAbstractListModel(parent) {}

// The reset makes attached views drop their current row and selection, which belonged to the old
// rows.
void PickerListModel::setRows(int count, std::function<PickerRow(int)> rowAt) {
  beginResetModel();
  count_ = count;
  rowAt_ = std::move(rowAt);
  endResetModel();
}

int PickerListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant PickerListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count_) {
    return {};
  }
  if (role == kRowRole) {
    return QVariant::fromValue(rowAt_(index.row()));
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    const PickerRow row = rowAt_(index.row());
    return row.title + QLatin1Char('\n') + row.subtitle;
  }
  return {};
}
