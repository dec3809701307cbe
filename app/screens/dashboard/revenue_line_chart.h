#pragma once

#include <array>

#include <QWidget>

// The month's revenue by week, painted: one line through the four weeks with a dot at
// each and a shaded area below, value labels on the left and "Week 1" to "Week 4" under
// the points. No grid, no border.
class RevenueLineChart final : public QWidget {
  Q_OBJECT

 public:
  explicit RevenueLineChart(std::array<double, 4> weeks, QWidget* parent = nullptr);

  const std::array<double, 4>& weeks() const { return weeks_; }
  // The step between the value axis's labels: 1, 2, 2.5 or 5 times a power of ten, so
  // that about four steps reach the largest week; 1 for none.
  static double axisStep(const std::array<double, 4>& weeks);
  // The top of the value axis: the first step at or above the largest week.
  static double axisTop(const std::array<double, 4>& weeks);
  // An axis value short enough for the margin: "35k", "1.2M", "750".
  static QString axisText(double value);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<double, 4> weeks_;
};
