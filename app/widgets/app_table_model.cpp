/*
 * Serves table cells by translating the shown row to the screen's row and calling the column's own
 * functions with it. The order list is the single link between the two: sorting replaces it and
 * leaves the screen's data alone. Sort keys are built when a column is first sorted by and then
 * reused, until the rows are reset or, for text keys, the language changes. Check marks are
 * written through to the screen by column functions, after which the views are told which cells
 * and headings to read again.
 */
#include "widgets/app_table_model.h"

#include <algorithm>
#include <numeric>

#include "l10n/collation_keys.h"
#include "l10n/localizer.h"

// ranks_ is sized from the member columns_, as the parameter has been moved from by then. This
// relies on columns_ being declared before ranks_.
AppTableModel::AppTableModel(QList<AppTableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), ranks_(static_cast<std::size_t>(columns_.size())) {
  connect(&Localizer::instance(), &Localizer::languageChanged, this, &AppTableModel::rekey);
}

// Has to be called whenever the screen's rows change, as row count, order and keys are all renewed
// only here. A negative count gives an empty table. The sort is forgotten too, so a later language
// change leaves the new rows in the screen's order.
void AppTableModel::resetRows(int count) {
  beginResetModel();
  order_.resize(static_cast<std::size_t>(std::max(0, count)));
  std::iota(order_.begin(), order_.end(), 0);
  std::fill(ranks_.begin(), ranks_.end(), std::nullopt);
  sorting_.reset();
  endResetModel();
}

int AppTableModel::rowCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent has no rows; the same goes for columns.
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
  // Column functions know only the screen's rows, so they get this one and never index.row().
  const int row = sourceRow(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return showsText(described.kind) && described.text ? described.text(row) : QVariant();
    case Qt::ToolTipRole:
      // A column's own tooltip wins, even for a badge.
      if (described.tooltip) {
        return described.tooltip(row);
      }
      // A badge cell's text may be cut short.
      return described.kind == AppTableColumn::Kind::Badge && described.text ? described.text(row) : QVariant();
    case ColorRole:
      if ((described.kind == AppTableColumn::Kind::Pill || described.kind == AppTableColumn::Kind::Text) &&
          described.color) {
        const std::optional<QRgb> color = described.color(row);
        // A row without a colour gives an invalid variant, which tells it apart from a row
        // coloured with the value 0.
        return color ? QVariant::fromValue(*color) : QVariant();
      }
      return {};
    case IconRole:
      if (described.kind == AppTableColumn::Kind::Pill && described.icon) {
        const std::optional<ui::Icon> icon = described.icon(row);
        return icon ? QVariant::fromValue(*icon) : QVariant();
      }
      return {};
    case TagRole:
      return described.kind == AppTableColumn::Kind::Text && described.tag ? described.tag(row) : QVariant();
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
  // Without allChecked the answer is invalid rather than Unchecked, and that is how the header
  // knows to draw a title in place of a box.
  if (role == Qt::CheckStateRole && columns_.at(section).allChecked) {
    return columns_.at(section).allChecked() ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}

// Sets every row at once through the column's setAllChecked; false means nothing was changed.
bool AppTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::CheckStateRole || section < 0 || section >= columns_.size() ||
      !columns_.at(section).setAllChecked) {
    return false;
  }
  columns_.at(section).setAllChecked(value.value<Qt::CheckState>() == Qt::Checked);
  // With no rows the last index would be row -1, so only the heading is announced.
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

// Accepts only check marks. Check columns can't be sorted by, so no cached keys go stale here.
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

// A column that can't be sorted leaves the rows and the remembered sort as they were. A number
// function is preferred over text when a column has both.
void AppTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columns_.size() || !columns_.at(column).sortable ||
      !showsText(columns_.at(column).kind) || (!columns_.at(column).number && !columns_.at(column).text)) {
    return;
  }
  // Remembered so that a language change can repeat the same sort.
  sorting_ = Sorting{column, order};
  reorder(ranksOf(column).order(order));
}

// The reference points into ranks_ and holds until that column's keys are reset. Both directions
// use the same keys, so turning the order round builds none.
const SortRanks& AppTableModel::ranksOf(int column) {
  std::optional<SortRanks>& ranks = ranks_.at(static_cast<std::size_t>(column));
  if (!ranks) {
    const AppTableColumn& described = columns_.at(column);
    const int rows = rowCount();
    // Texts in the order of the user's language, whatever the machine's locale.
    ranks = described.number
                ? SortRanks::ofNumbers(rows, described.number)
                : SortRanks::ofTexts(rows, described.text, CollationKeys(Localizer::instance().currentLanguage()));
  }
  return *ranks;
}

// Texts key differently in another language: the shown order follows it.
void AppTableModel::rekey() {
  for (qsizetype column = 0; column < columns_.size(); ++column) {
    // Number keys don't depend on the language and are kept. Text columns other than the sorted
    // one are keyed again only when next sorted by.
    if (!columns_.at(column).number) {
      ranks_.at(static_cast<std::size_t>(column)).reset();
    }
  }
  if (sorting_) {
    sort(sorting_->column, sorting_->order);
  }
}

// `order` must hold each of the screen's row indexes exactly once, listed as they are to be shown.
// Persistent indexes have to be moved between the two layout signals.
void AppTableModel::reorder(std::vector<int> order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Selections and the current row are carried along to where their rows are shown now.
  const QModelIndexList before = persistentIndexList();
  if (!before.isEmpty()) {
    // The inverse of `order`: for {2, 0, 1} it holds {1, 2, 0}, so the screen's row 0 is now shown
    // at 1.
    std::vector<int> shownAt(order.size());
    for (std::size_t row = 0; row < order.size(); ++row) {
      shownAt[static_cast<std::size_t>(order[row])] = static_cast<int>(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
      // sourceRow still reads the old order here, which is why order_ is replaced only after this
      // loop.
      after << this->index(shownAt[static_cast<std::size_t>(sourceRow(index.row()))], index.column());
    }
    changePersistentIndexList(before, after);
  }
  order_ = std::move(order);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Needs a valid index, as the column is looked up without a check. With no showsAction function
// every row shows all the column's actions; otherwise each is asked about by the screen's row and
// the action's id, and the result may be empty.
QList<AppRowAction> AppTableModel::rowActions(const QModelIndex& index) const {
  const AppTableColumn& shown = column(index.column());
  if (!shown.showsAction) {
    return shown.actions;
  }
  QList<AppRowAction> actions;
  for (const AppRowAction& action : shown.actions) {
    if (shown.showsAction(sourceRow(index.row()), action.id)) {
      actions << action;
    }
  }
  return actions;
}
