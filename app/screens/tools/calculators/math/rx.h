#pragma once

#include <string>

// A sphero-cylindrical prescription: sphere and cylinder in dioptres (the cylinder of
// either sign) and the cylinder axis in degrees.
struct Rx {
  double sph = 0;
  double cyl = 0;
  double axis = 180;

  bool isSpherical() const;
  // Sphere and cylinder to the nearest 0.25 D; the axis is copied as it is.
  Rx rounded() const;
  std::string toString() const;
};
