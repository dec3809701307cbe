#pragma once

#include <QRgb>
#include <QWidget>

#include "ui/icons.h"

class FitLabel;

// One of today's repair figures on a tile of its own colours: the icon, the figure
// (shrunk to fit, never cut) and what it counts, in white over a gradient.
class RepairStatTile final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    QString title{};
    QString value{};
    ui::Icon icon{};
    QRgb start{};  // the gradient's colours, from the top corner to the bottom one
    QRgb end{};
  };

  explicit RepairStatTile(const Params& params, QWidget* parent = nullptr);

  FitLabel* valueLabel() const { return value_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb start_;
  QRgb end_;
  FitLabel* value_;
};
