/*
 * Lays a form's widgets out in a grid and lets the layout ask columns() for the count that suits
 * its width.
 */
#include "widgets/app_field_grid.h"

#include <algorithm>
#include <cmath>

#include "ui/column_grid_layout.h"

int AppFieldGrid::columns(double width, int maxColumns) {
  const int byWidth = width >= 900 ? 3 : width >= 560 ? 2 : 1;
  // The inner max keeps the upper bound at 1 or more, as std::clamp needs: a `maxColumns` of 0
  // gives one column, and a width of 1000 with a maximum of 2 gives two.
  return std::clamp(byWidth, 1, std::max(1, maxColumns));
}

AppFieldGrid::AppFieldGrid(const Params& params, QWidget* parent) : QWidget(parent) {
  const int maxColumns = params.maxColumns;
  // The count is captured by value because the layout calls this long after `params` has gone.
  auto* grid = new ColumnGridLayout([maxColumns](double width, int /*count*/) { return columns(width, maxColumns); },
                                    static_cast<int>(std::lround(params.spacing)), this);
  grid->setFullWidth(params.fullWidth);
  for (QWidget* child : params.children) {
    grid->addWidget(child);
  }
}
