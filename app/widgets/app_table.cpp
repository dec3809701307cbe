#include "widgets/app_table.h"

#include <QHeaderView>
#include <QTableView>

#include "ui/painting.h"
#include "widgets/app_table_delegate.h"
#include "widgets/app_table_header.h"

void AppTable::theme(QTableView* view) {
  view->setProperty("kind", QStringLiteral("appTable"));
  view->setProperty("role", QStringLiteral("cell"));
  auto* header = new AppTableHeader(view);
  header->setProperty("role", QStringLiteral("tableHeading"));
  // Nothing is sorted until the user picks a column.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  view->setHorizontalHeader(header);
  view->horizontalHeader()->setStretchLastSection(true);
  view->setItemDelegate(new AppTableDelegate(view));

  // Fixed row heights: a view of fifty thousand rows never measures them.
  QHeaderView* rows = view->verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(kRowHeight);
  rows->setDefaultSectionSize(kRowHeight);

  view->setShowGrid(false);
  view->setWordWrap(false);
  view->setFrameShape(QFrame::NoFrame);
  view->setCornerButtonEnabled(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setSortingEnabled(true);
}

QRect AppTable::cellContent(const QWidget* view, const QRect& cell, int column, int columnCount) {
  const int half = ui::scaledPixels(view, kColumnSpacing / 2.0);
  const int margin = ui::scaledPixels(view, kSideMargin);
  const bool rightToLeft = view != nullptr && view->layoutDirection() == Qt::RightToLeft;
  // Sections are laid out from the right in a right-to-left view, so its first column's
  // margin is on the right.
  const int startPad = column == 0 ? margin : half;
  const int endPad = column == columnCount - 1 ? margin : half;
  return cell.adjusted(rightToLeft ? endPad : startPad, 0, rightToLeft ? -startPad : -endPad, 0);
}
