#pragma once

#include <QWidget>

class QPainter;

// A faint pair of glasses behind a till dialog's title, drawn in white at low opacity;
// it takes no clicks.
class PosGlassesWatermark final : public QWidget {
  Q_OBJECT

 public:
  PosGlassesWatermark(double size, double opacity, QWidget* parent = nullptr);

  // The glasses, `box.width()` across, in `color`.
  static void paintGlasses(QPainter& painter, const QRectF& box, const QColor& color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double size_;
  double opacity_;
};
