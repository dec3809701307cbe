#pragma once

#include <QWidget>
#include <optional>

// The round dial of the prism compass: rings, ticks every 30°, the two diameters, and
// an arrow toward the base angle when there is one. Angles grow counter-clockwise with
// 90° at the top. Repainted only when the angle changes.
class CompassDial : public QWidget {
  Q_OBJECT

 public:
  explicit CompassDial(QWidget* parent = nullptr);

  void setAngle(std::optional<double> angle);
  std::optional<double> angle() const { return angle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<double> angle_;
};
