#pragma once

#include <QRgb>
#include <QWidget>

// A small square of one colour with rounded corners: the key of a chart's legend.
class Swatch final : public QWidget {
  Q_OBJECT

 public:
  // `side` is natural (zoom 1).
  Swatch(QRgb color, double side, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb color_;
  double side_;
};
