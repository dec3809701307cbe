#include "widgets/app_table_model.h"

#include <algorithm>
#include <numeric>

#include <QCollator>
#include <QCollatorSortKey>

#include "l10n/localizer.h"

AppTableModel::AppTableModel(QList<AppTableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void AppTableModel::resetRows(int count) {
  beginResetModel();
  order_.resize(static_cast<std::size_t>(std::max(0, count)));
  std::iota(order_.begin(), order_.end(), 0);
  endResetModel();
}

int AppTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int AppTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant AppTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  const AppTableColumn& described = columns_.at(index.column());
  const int row = sourceRow(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return showsText(described.kind) && described.text ? described.text(row) : QVariant();
    case Qt::ToolTipRole:
      if (described.tooltip) {
        return described.tooltip(row);
      }
      // A badge cell's text may be cut short.
      return described.kind == AppTableColumn::Kind::Badge && described.text ? described.text(row) : QVariant();
    case ColorRole:
      if (described.kind == AppTableColumn::Kind::Pill && described.color) {
        const std::optional<QRgb> color = described.color(row);
        return color ? QVariant::fromValue(*color) : QVariant();
      }
      return {};
    case IconRole:
      if (described.kind == AppTableColumn::Kind::Pill && described.icon) {
        const std::optional<ui::Icon> icon = described.icon(row);
        return icon ? QVariant::fromValue(*icon) : QVariant();
      }
      return {};
    case MarkRole:
      return described.kind == AppTableColumn::Kind::Badge && described.mark ? described.mark(row) : QVariant();
    case Qt::CheckStateRole:
      if (described.kind == AppTableColumn::Kind::Check && described.checked) {
        return described.checked(row) ? Qt::Checked : Qt::Unchecked;
      }
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(described.alignment);
    default:
      return {};
  }
}

QVariant AppTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return columns_.at(section).title;
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(columns_.at(section).alignment);
  }
  if (role == Qt::CheckStateRole && columns_.at(section).allChecked) {
    return columns_.at(section).allChecked() ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}

bool AppTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::CheckStateRole || section < 0 || section >= columns_.size() ||
      !columns_.at(section).setAllChecked) {
    return false;
  }
  columns_.at(section).setAllChecked(value.value<Qt::CheckState>() == Qt::Checked);
  if (!order_.empty()) {
    emit dataChanged(index(0, section), index(rowCount() - 1, section), {Qt::CheckStateRole});
  }
  emit headerDataChanged(Qt::Horizontal, section, section);
  return true;
}

bool AppTableModel::showsText(AppTableColumn::Kind kind) {
  return kind == AppTableColumn::Kind::Text || kind == AppTableColumn::Kind::Pill ||
         kind == AppTableColumn::Kind::Badge;
}

Qt::ItemFlags AppTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && columns_.at(index.column()).kind == AppTableColumn::Kind::Check) {
    flags |= Qt::ItemIsUserCheckable;
  }
  return flags;
}

bool AppTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole) {
    return false;
  }
  const AppTableColumn& described = columns_.at(index.column());
  if (described.kind != AppTableColumn::Kind::Check || !described.setChecked) {
    return false;
  }
  described.setChecked(sourceRow(index.row()), value.value<Qt::CheckState>() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  // The heading's box follows its rows.
  emit headerDataChanged(Qt::Horizontal, index.column(), index.column());
  return true;
}

void AppTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columns_.size() || !columns_.at(column).sortable ||
      !showsText(columns_.at(column).kind)) {
    return;
  }
  reorder(sortedOrder(column, order));
}

std::vector<int> AppTableModel::sortedOrder(int column, Qt::SortOrder order) const {
  const AppTableColumn& described = columns_.at(column);
  std::vector<int> sorted(order_.size());
  std::iota(sorted.begin(), sorted.end(), 0);
  const bool ascending = order == Qt::AscendingOrder;
  // Keys are computed once per row, by the screen's index; the comparisons only read them.
  // Rows with equal keys keep the screen's order. `compare` tells two keys apart once: below,
  // equal or above zero.
  const auto sortBy = [&](const auto& keys, const auto& compare) {
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) {
      const int compared = compare(keys[a], keys[b]);
      if (compared != 0) {
        return ascending ? compared < 0 : compared > 0;
      }
      return a < b;
    });
  };
  if (described.number) {
    std::vector<double> keys(sorted.size());
    for (std::size_t row = 0; row < keys.size(); ++row) {
      keys[row] = described.number(static_cast<int>(row));
    }
    sortBy(keys, [](double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); });
  } else if (described.text) {
    // In the order of the user's language; the machine's may be the bare C locale, which
    // orders by code point.
    QCollator collator{QLocale(Localizer::instance().currentLanguage())};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(sorted.size());
    for (std::size_t row = 0; row < sorted.size(); ++row) {
      keys.push_back(collator.sortKey(described.text(static_cast<int>(row))));
    }
    sortBy(keys, [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b); });
  }
  return sorted;
}

void AppTableModel::reorder(std::vector<int> order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Where each of the screen's rows is shown now, to carry selections and the current
  // row along.
  std::vector<int> shownAt(order.size());
  for (std::size_t row = 0; row < order.size(); ++row) {
    shownAt[static_cast<std::size_t>(order[row])] = static_cast<int>(row);
  }
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before) {
    after << this->index(shownAt[static_cast<std::size_t>(sourceRow(index.row()))], index.column());
  }
  order_ = std::move(order);
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
