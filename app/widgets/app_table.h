#pragma once

#include <QRect>

class QTableView;
class QWidget;

// The look of the management screens' data tables: a tinted heading row 46 high with
// small bold muted titles, data rows 52 high in the ink tone with a hairline between
// them, 16 of margin at the table's sides and 20 between columns, accent check boxes and
// the sort arrow. Columns, sorting, selection and the empty state are the screen's.
class AppTable {
 public:
  static constexpr int kHeadingHeight = 46;
  static constexpr int kRowHeight = 52;
  static constexpr int kSideMargin = 16;
  static constexpr int kColumnSpacing = 20;

  // Gives the view the kit's look; call it before the view is first shown.
  static void theme(QTableView* view);

  // The part of a cell its content uses: half the column spacing on each side, the
  // table's margin at its first and last column.
  static QRect cellContent(const QWidget* view, const QRect& cell, int column, int columnCount);
};
