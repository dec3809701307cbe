/*
 * Breaks items into lines by their size hints and places each line. Measuring and placing share
 * one routine, arrange(), so the height reported for a width matches the lines drawn at that
 * width. The layout owns the items it is given and deletes those still in it when it is destroyed.
 */
#include "ui/wrap_layout.h"

#include <algorithm>

#include <QStyle>
#include <QWidget>

#include "ui/look.h"

WrapLayout::WrapLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), verticalSpacing_(verticalSpacing) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(horizontalSpacing);
}

WrapLayout::~WrapLayout() {
  while (QLayoutItem* item = takeAt(0)) {
    delete item;
  }
}

void WrapLayout::addItem(QLayoutItem* item) { items_.append(item); }

// QList::value() yields null for an index out of range, which is how Qt's walks over a layout find
// its end.
QLayoutItem* WrapLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* WrapLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// A dry run: the same line breaking, with no item moved. The rectangle's zero height plays no
// part.
int WrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// The preferred size is one unbroken line: items 80 and 60 wide with a spacing of 10 ask for 150,
// plus the margins.
QSize WrapLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) {
      continue;
    }
    width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

// The widest single item is enough, because the others can wrap onto lines of their own.
QSize WrapLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) {
    size = size.expandedTo(item->minimumSize());
  }
  const QMargins margins = contentsMargins();
  return size.grownBy(margins);
}

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // The vertical gap is natural; the horizontal one is the layout's spacing, which the
  // zoom already reaches.
  const int rowGap =
      static_cast<int>(verticalSpacing_ * (parentWidget() != nullptr ? Look::scaleOf(parentWidget()) : 1.0));
  const Qt::LayoutDirection direction = parentWidget() != nullptr ? parentWidget()->layoutDirection() : Qt::LeftToRight;
  int top = area.top();
  int start = 0;
  while (start < count()) {
    // Fill one line, then place it against the end of the area.
    int end = start;
    int lineWidth = 0;
    int lineHeight = 0;
    int shown = 0;
    while (end < count()) {
      // A hidden widget takes no room and no gap.
      if (items_.at(end)->isEmpty()) {
        ++end;
        continue;
      }
      const QSize hint = items_.at(end)->sizeHint();
      const int needed = lineWidth + (shown > 0 ? spacing() : 0) + hint.width();
      // In an area 200 wide with a spacing of 10, items of 90 and 80 take 180; a further 50 would
      // need 240 and starts the next line. The first shown item is accepted even when too wide,
      // otherwise the line would stay empty and the outer loop would never advance.
      if (shown > 0 && needed > area.width()) {
        break;
      }
      lineWidth = needed;
      lineHeight = std::max(lineHeight, hint.height());
      ++end;
      ++shown;
    }
    if (place) {
      // QRect::right() is the last pixel inside, hence the 1: a line of 180 in an area from 0 to
      // 199 starts at 20.
      int x = alignedToStart_ ? area.left() : area.right() + 1 - lineWidth;
      for (int i = start; i < end; ++i) {
        if (items_.at(i)->isEmpty()) {
          continue;
        }
        const QSize hint = items_.at(i)->sizeHint();
        const QRect box(std::max(x, area.left()), top, std::min(hint.width(), area.width()), lineHeight);
        // Positions are worked out for left to right; visualRect() mirrors them within the area
        // for a right-to-left parent.
        items_.at(i)->setGeometry(QStyle::visualRect(direction, area, box));
        x += hint.width() + spacing();
      }
    }
    top += lineHeight + (end < count() ? rowGap : 0);
    start = end;
  }
  return top - area.top() + contentsMargins().top() + contentsMargins().bottom();
}
