#pragma once

#include <functional>
#include <vector>

#include <QLayout>
#include <QList>
#include <QSet>

// Lays its widgets out in rows of equal cells, as many cells to a row as the width
// allows. The column count is asked of a rule with the natural width (the width at zoom
// 1), so a zoomed page steps down to fewer columns as it would on a narrower screen.
// Items listed as full width stand alone on a row across the whole width. A short last
// row keeps the cell width (empty cells fill it). Cells either keep their own height,
// aligned to the top, or all take the height of their row's tallest.
class ColumnGridLayout final : public QLayout {
  Q_OBJECT

 public:
  // The column count for a natural width and the number of items.
  using ColumnRule = std::function<int(double naturalWidth, int itemCount)>;

  // One row: the index of the item in each cell, -1 for an empty cell.
  struct Row {
    std::vector<int> cells;
    bool spansWidth = false;

    bool operator==(const Row&) const = default;
  };

  ColumnGridLayout(ColumnRule rule, int spacing, QWidget* parent = nullptr);
  ~ColumnGridLayout() override;

  void setFullWidth(const QSet<int>& indexes) { fullWidth_ = indexes; }
  void setEqualRowHeights(bool equal) { equalHeights_ = equal; }

  // How `count` items fall into rows of `columns` cells.
  static std::vector<Row> rows(int count, int columns, const QSet<int>& fullWidth);
  int columnsAt(int width) const;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in `rect` when `place` is set; answers the height used.
  int arrange(const QRect& rect, bool place) const;
  double scale() const;

  ColumnRule rule_;
  QSet<int> fullWidth_;
  bool equalHeights_ = false;
  QList<QLayoutItem*> items_;
};
