#pragma once

#include <QTimer>
#include <QWidget>

// A turning arc centred in the room it is given, while something loads.
class BusySpinner final : public QWidget {
  Q_OBJECT

 public:
  // `diameter` is natural (zoom 1); the spinner asks for `bandHeight` of height.
  explicit BusySpinner(double bandHeight = 100, double diameter = 28, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  double bandHeight_;
  double diameter_;
  int degrees_ = 0;
  QTimer turn_;
};
