#pragma once

#include <QList>
#include <QRgb>
#include <QWidget>

#include "screens/inventory/stock_ui/stock_chart_point.h"

class StockChartLayout;

// A bar chart of amounts over time, painted: a bar per point on a hairline axis, the
// profit as a narrower bar in front, labels under the bars (every k-th when they crowd)
// and the point's text on hover.
class StockBarChart final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    QList<StockChartPoint> points{};
    QRgb color{};
    QRgb profitColor{};
    double height = 262;
  };

  explicit StockBarChart(const Params& params, QWidget* parent = nullptr);

  // The layout at the chart's present width, in natural sizes.
  StockChartLayout chartLayout() const;
  // The slot under a point of the widget within the plot row, -1 elsewhere.
  int slotAt(QPoint position) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  double plotHeight() const;
  double labelRowHeight() const;
  QFont labelFont() const;
  double maximum() const;

  Params params_;
};
