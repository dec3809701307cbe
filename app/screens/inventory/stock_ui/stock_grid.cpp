/*
 * Turns the available width into a column count and hands that rule to the layout.
 */
#include "screens/inventory/stock_ui/stock_grid.h"

#include <algorithm>
#include <cmath>

#include "ui/column_grid_layout.h"

int stockGridColumns(int maxColumns, double width) {
  if (width >= 1250) {
    return maxColumns;
  }
  if (width >= 980) {
    // Six cells then fill two rows of three instead of leaving four and two.
    return maxColumns == 6 ? 3 : std::min(maxColumns, 4);
  }
  return width >= 700 ? 3 : 2;
}

StockGrid::StockGrid(const Params& params, QWidget* parent) : QWidget(parent) {
  const int maxColumns = params.maxColumns;
  auto* grid = new ColumnGridLayout(
      [maxColumns](double width, int count) {
        // Two children never get more than two columns; the inner max keeps the clamp's bounds
        // valid for an empty grid.
        return std::clamp(stockGridColumns(maxColumns, width), 1, std::max(1, count));
      },
      static_cast<int>(std::lround(params.gap)), this);
  grid->setEqualRowHeights(true);
  for (QWidget* child : params.children) {
    grid->addWidget(child);
  }
}
