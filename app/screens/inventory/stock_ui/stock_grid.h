#pragma once

#include <QList>
#include <QWidget>

// The column count of a stock grid for the natural width it has: every column at 1250
// and more, at most four (three for a six-column grid) down to 980, three down to 700,
// two below that.
int stockGridColumns(int maxColumns, double width);

// Rows of equal cells: KPI cards, panels side by side. Each row is as tall as its
// tallest child; a short last row keeps the cell width.
class StockGrid final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    QList<QWidget*> children{};
    int maxColumns = 4;
    double gap = 12;
  };

  explicit StockGrid(const Params& params, QWidget* parent = nullptr);
};
