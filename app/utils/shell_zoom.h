#pragma once

#include "utils/scaled_view.h"

// The home shell is designed for a denser layout than the other screens and is drawn
// at three quarters of the global zoom.
class ShellZoom final : public ScaledView {
  Q_OBJECT

 public:
  static constexpr double kScale = 0.75;

  explicit ShellZoom(QWidget* child, QWidget* parent = nullptr);
};
