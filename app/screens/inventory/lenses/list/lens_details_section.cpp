/*
 * Stacks an icon and title over a grid of tiles whose column count follows the available width.
 */
#include "screens/inventory/lenses/list/lens_details_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/column_grid_layout.h"

namespace {

constexpr int kTileGap = 8;

}  // namespace

// Both limits are inclusive: 640 gives 4 columns, 639 gives 2, 380 still gives 2 and 379 gives 1.
int LensDetailsSection::columnsFor(int innerWidth) {
  if (innerWidth >= 640) {
    return 4;
  }
  return innerWidth >= 380 ? 2 : 1;
}

LensDetailsSection::LensDetailsSection(const QString& title, ui::Icon icon, QRgb color, QList<QWidget*> tiles,
                                       QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kTileGap);
  auto* headingRow = new QHBoxLayout;
  headingRow->setSpacing(8);
  auto* mark = new QLabel(this);
  mark->setPixmap(ui::icon(icon, color).pixmap(18, 18));
  headingRow->addWidget(mark);
  auto* heading = new QLabel(title, this);
  heading->setProperty("role", QStringLiteral("subheading"));
  headingRow->addWidget(heading, 1);
  layout->addLayout(headingRow);
  // The grid passes in its width, and the cast drops the fraction, so 639.9 counts as 639 and
  // gives 2 columns.
  auto* grid = new ColumnGridLayout([](double width, int) { return columnsFor(int(width)); }, kTileGap);
  grid->setEqualRowHeights(true);
  for (QWidget* shown : tiles) {
    grid->addWidget(shown);
  }
  // The grid has no parent widget until this call, which makes the tiles children of the section.
  layout->addLayout(grid);
}
