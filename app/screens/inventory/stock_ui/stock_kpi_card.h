#pragma once

#include <QRgb>

#include "ui/decorated_frame.h"
#include "ui/icons.h"

class ElidedLabel;
class FitLabel;
class Pill;

// One figure on a card: an accent strip along the start edge, a gradient tile with the
// icon, what is counted, an optional badge, the figure itself (shrunk to fit, never cut)
// and an optional line under it. The figure and the badge ("+12%") read left to right in
// any language.
class StockKpiCard final : public DecoratedFrame {
  Q_OBJECT

 public:
  struct Params {
    QString label{};
    QString value{};
    ui::Icon icon{};
    QRgb color{};
    QString sub{};
    QString badge{};
  };

  explicit StockKpiCard(const Params& params, QWidget* parent = nullptr);

  FitLabel* valueLabel() const { return value_; }
  // Null without a badge, or without a line under the figure.
  Pill* badge() const { return badge_; }
  ElidedLabel* subLabel() const { return sub_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRgb color_;
  FitLabel* value_;
  Pill* badge_ = nullptr;
  ElidedLabel* sub_ = nullptr;
};
