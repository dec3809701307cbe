/*
 * Arranges items in rows whose column count comes from the caller's rule. heightForWidth() and
 * setGeometry() both run through arrange(), once only measuring and once placing, so the height
 * promised to the parent matches the one used. arrange() takes the column count from columnsAt()
 * and the distribution of indexes from rows(), then walks the rows from top to bottom.
 */
#include "ui/column_grid_layout.h"

#include <algorithm>

#include <QStyle>
#include <QWidget>

#include "ui/look.h"

namespace {

int itemHeight(const QLayoutItem* item, int width) {
  return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

}  // namespace

ColumnGridLayout::ColumnGridLayout(ColumnRule rule, int spacing, QWidget* parent)
    : QLayout(parent), rule_(std::move(rule)) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(spacing);
}

// A layout owns its items, so they are deleted here; takeAt() answers null once the list is empty,
// which ends the loop.
ColumnGridLayout::~ColumnGridLayout() {
  while (QLayoutItem* item = takeAt(0)) {
    delete item;
  }
}

// Five items in three columns with item 2 at full width give {0, 1, -1}, {2} and {3, 4, -1}: a
// full-width item closes the row begun before it, and short rows are padded with -1.
std::vector<ColumnGridLayout::Row> ColumnGridLayout::rows(int count, int columns, const QSet<int>& fullWidth) {
  columns = std::max(1, columns);
  std::vector<Row> result;
  Row pending;
  const auto flush = [&] {
    if (pending.cells.empty()) {
      return;
    }
    pending.cells.resize(static_cast<std::size_t>(columns), -1);
    result.push_back(pending);
    pending = Row();
  };
  for (int index = 0; index < count; ++index) {
    if (fullWidth.contains(index)) {
      flush();
      result.push_back(Row{{index}, true});
      continue;
    }
    pending.cells.push_back(index);
    if (static_cast<int>(pending.cells.size()) == columns) {
      flush();
    }
  }
  flush();
  return result;
}

double ColumnGridLayout::scale() const {
  const QWidget* host = parentWidget();
  return host != nullptr ? Look::scaleOf(host) : Look::zoom();
}

// At scale 1.5 a width of 900 reaches the rule as 600. The result is at least 1, since arrange()
// divides by it.
int ColumnGridLayout::columnsAt(int width) const { return std::max(1, rule_(width / scale(), count())); }

void ColumnGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

// value() gives null for an index out of range, which is how Qt's walks over a layout find the
// end.
QLayoutItem* ColumnGridLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* ColumnGridLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int ColumnGridLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// Prefers the width of the widest single item, and the height that the rows need at that width.
QSize ColumnGridLayout::sizeHint() const {
  int width = 0;
  for (const QLayoutItem* item : items_) {
    width = std::max(width, item->sizeHint().width());
  }
  const QMargins margins = contentsMargins();
  width += margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

QSize ColumnGridLayout::minimumSize() const {
  int width = 0;
  for (const QLayoutItem* item : items_) {
    width = std::max(width, item->minimumSize().width());
  }
  const QMargins margins = contentsMargins();
  // No minimum height is claimed here; the height needed depends on the width and is given by
  // heightForWidth().
  return {width + margins.left() + margins.right(), 0};
}

void ColumnGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int ColumnGridLayout::arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = std::max(0, spacing());
  const int columns = columnsAt(area.width());
  // Whole pixels only: 1000 wide with three columns and a gap of 16 gives (1000 - 32) / 3 = 322,
  // and the 2 pixels left over stay empty at the end of the row.
  const int cellWidth = std::max(0, (area.width() - (columns - 1) * gap) / columns);
  int top = area.top();
  bool first = true;
  for (const Row& row : rows(count(), columns, fullWidth_)) {
    top += first ? 0 : gap;
    first = false;
    const int width = row.spansWidth ? area.width() : cellWidth;
    int rowHeight = 0;
    for (int index : row.cells) {
      if (index >= 0) {
        rowHeight = std::max(rowHeight, itemHeight(items_.at(index), width));
      }
    }
    if (place) {
      for (std::size_t cell = 0; cell < row.cells.size(); ++cell) {
        const int index = row.cells[cell];
        if (index < 0) {
          continue;
        }
        QLayoutItem* item = items_.at(index);
        const int height = equalHeights_ ? rowHeight : itemHeight(item, width);
        const QRect box(area.left() + static_cast<int>(cell) * (cellWidth + gap), top, width, height);
        // Boxes are computed from left to right; visualRect() mirrors them within the area for
        // right-to-left layouts.
        item->setGeometry(QStyle::visualRect(
            parentWidget() != nullptr ? parentWidget()->layoutDirection() : Qt::LeftToRight, area, box));
      }
    }
    top += rowHeight;
  }
  return top - area.top() + contentsMargins().top() + contentsMargins().bottom();
}
