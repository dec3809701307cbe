#pragma once

#include <QRgb>

#include "ui/decorated_frame.h"
#include "ui/icons.h"

class FitLabel;

// A small white tile with one figure of the till: a tinted icon, what it counts and the
// figure, shrunk to fit.
class PosStatTile final : public DecoratedFrame {
  Q_OBJECT

 public:
  PosStatTile(QRgb color, ui::Icon icon, const QString& label, const QString& value, QWidget* parent = nullptr);

  FitLabel* valueLabel() const { return value_; }

 private:
  FitLabel* value_;
};
