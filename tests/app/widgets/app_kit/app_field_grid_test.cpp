/*
 * Checks the form grid in two stages: first the pure arithmetic that turns a width into a column
 * count and deals field indexes into rows, then the rectangles real widgets receive. The layout is
 * given its geometry directly, so no window has to be shown. The zoom is shared state and changes
 * the column count for the same width.
 */
#include "app_field_grid_test.h"

#include <QLayout>
#include <QTest>

#include "ui/column_grid_layout.h"
#include "ui/look.h"
#include "widgets/app_field_grid.h"

using Rows = std::vector<ColumnGridLayout::Row>;

namespace {

// An index of -1 stands for an empty cell, which pads a short row to the full column count.
ColumnGridLayout::Row cells(std::vector<int> indexes) { return {std::move(indexes), false}; }
ColumnGridLayout::Row across(int index) { return {{index}, true}; }

// A bare QWidget has no preferred size, so the minimum height is what the layout has to go by.
QWidget* field(int height) {
  auto* widget = new QWidget;
  widget->setMinimumHeight(height);
  return widget;
}

}  // namespace

void AppFieldGridTest::shouldFillRowsByTheWidthsColumns_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("maxColumns");
  QTest::addColumn<double>("width");
  QTest::addColumn<QSet<int>>("fullWidth");
  QTest::addColumn<Rows>("rows");
  QTest::newRow("5 at 1000") << 5 << 3 << 1000.0 << QSet<int>() << Rows{cells({0, 1, 2}), cells({3, 4, -1})};
  QTest::newRow("5 at 900") << 5 << 3 << 900.0 << QSet<int>() << Rows{cells({0, 1, 2}), cells({3, 4, -1})};
  QTest::newRow("5 at 700") << 5 << 3 << 700.0 << QSet<int>() << Rows{cells({0, 1}), cells({2, 3}), cells({4, -1})};
  QTest::newRow("5 at 500") << 5 << 3 << 500.0 << QSet<int>()
                            << Rows{cells({0}), cells({1}), cells({2}), cells({3}), cells({4})};
  QTest::newRow("last across") << 3 << 2 << 800.0 << QSet<int>{2} << Rows{cells({0, 1}), across(2)};
  QTest::newRow("first across") << 3 << 2 << 800.0 << QSet<int>{0} << Rows{across(0), cells({1, 2})};
  // Field 1 needs a whole row, so field 0's row is closed with two empty cells and fields 2 and 3
  // start a new one; the order of the fields is kept.
  QTest::newRow("middle across") << 4 << 3 << 1000.0 << QSet<int>{1}
                                 << Rows{cells({0, -1, -1}), across(1), cells({2, 3, -1})};
  // The width has room for more, but maxColumns caps the count at two.
  QTest::newRow("two columns at 1200") << 4 << 2 << 1200.0 << QSet<int>() << Rows{cells({0, 1}), cells({2, 3})};
  QTest::newRow("no fields") << 0 << 3 << 1000.0 << QSet<int>() << Rows{};
}

void AppFieldGridTest::shouldFillRowsByTheWidthsColumns() {
  QFETCH(int, count);
  QFETCH(int, maxColumns);
  QFETCH(double, width);
  QFETCH(QSet<int>, fullWidth);
  QFETCH(Rows, rows);
  QVERIFY(ColumnGridLayout::rows(count, AppFieldGrid::columns(width, maxColumns), fullWidth) == rows);
}

void AppFieldGridTest::shouldPlaceFieldsTopAlignedAtTheirOwnHeight() {
  const QList<QWidget*> fields{field(40), field(70), field(40), field(55)};
  AppFieldGrid grid({.children = fields, .maxColumns = 2, .spacing = 14, .fullWidth = {2}});
  grid.layout()->setGeometry(QRect(0, 0, 800, 600));
  // Two columns share what the gap leaves: (800 - 14) / 2 = 393, so the second column starts at
  // 407.
  const int cell = (800 - 14) / 2;
  QCOMPARE(fields.at(0)->geometry(), QRect(0, 0, cell, 40));
  QCOMPARE(fields.at(1)->geometry(), QRect(cell + 14, 0, cell, 70));
  // The full-width field starts below the taller of the first row, across the grid.
  QCOMPARE(fields.at(2)->geometry(), QRect(0, 70 + 14, 800, 40));
  // The last field starts at 70 + 14 + 40 + 14 = 138 and keeps to one column although the cell
  // beside it is empty.
  QCOMPARE(fields.at(3)->geometry(), QRect(0, 70 + 14 + 40 + 14, cell, 55));
  // The total is 138 + 55 = 193, with no gap after the last row.
  QCOMPARE(grid.layout()->heightForWidth(800), 70 + 14 + 40 + 14 + 55);
}

// At twice the size, a 1000-pixel form has the room of a 500-pixel one: one column.
void AppFieldGridTest::shouldStepDownAtTheZoomsNaturalWidth() {
  const QList<QWidget*> fields{field(40), field(40)};
  AppFieldGrid grid({.children = fields, .maxColumns = 3, .spacing = 12});
  auto* layout = static_cast<ColumnGridLayout*>(grid.layout());
  QCOMPARE(layout->columnsAt(1000), 3);
  Look::setZoom(2.0);
  QCOMPARE(layout->columnsAt(1000), 1);
  // Put back because later tests measure at the natural size.
  Look::setZoom(1.0);
}
