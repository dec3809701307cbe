#pragma once

#include <QRgb>
#include <QWidget>

// A thin bar that shows a proportion: a faint track the full width and a fill of the
// colour from the start edge for the fraction.
class StockShareBar final : public QWidget {
  Q_OBJECT

 public:
  StockShareBar(double fraction, QRgb color, double height = 6, QWidget* parent = nullptr);

  // The part of the track that is filled: the fraction within 0 to 1, 0 when it is not a
  // number.
  double filled() const { return filled_; }
  static double clampedFraction(double fraction);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double filled_;
  QRgb color_;
  double height_;
};
