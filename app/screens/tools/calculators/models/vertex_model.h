#pragma once

#include <QString>

#include "calc_model.h"
#include "eye_rx.h"

// From the spectacle plane to the cornea, back, or between any two distances.
enum class VertexMode { specToCl, clToSpec, custom };

// Vertex distance compensation of both eyes' prescriptions.
class VertexModel : public CalcModel {
  Q_OBJECT

 public:
  enum class Eye { right, left };

  using CalcModel::CalcModel;

  VertexMode mode() const { return mode_; }
  Value distance() const { return distance_; }
  Value fromDistance() const { return fromDistance_; }
  Value toDistance() const { return toDistance_; }
  const EyeRx& eye(Eye which) const { return which == Eye::right ? right_ : left_; }
  // A new mode keeps every distance as it is.
  void setMode(VertexMode mode) { assign(mode_, mode); }
  void setDistance(Value value) { assign(distance_, value); }
  void setFromDistance(Value value) { assign(fromDistance_, value); }
  void setToDistance(Value value) { assign(toDistance_, value); }
  void setEye(Eye which, const EyeRx& rx) { assign(which == Eye::right ? right_ : left_, rx); }

  // The pair (from, to) in millimetres; none while a distance of the mode is empty.
  std::optional<std::pair<double, double>> distances() const;
  // The compensated prescription, unrounded.
  std::optional<Rx> result(Eye which) const;
  // From minus to; none while the pair is incomplete.
  std::optional<double> shift() const;
  // Which way the lens moves and how far, translated; none while the pair is incomplete.
  std::optional<QString> shiftText() const;
  // The strongest entered meridian of either eye.
  double largestPower() const;
  // From 4 D on the vertex distance matters.
  bool isSignificant() const { return largestPower() >= 4; }
  std::optional<QString> copyText() const;

 private:
  VertexMode mode_ = VertexMode::specToCl;
  Value distance_ = 12.0;
  Value fromDistance_ = 12.0;
  Value toDistance_ = 14.0;
  EyeRx right_{-8.0, -1.0, 180.0};
  EyeRx left_{-7.5, -0.75, 170.0};
};
