/*
 * Tests, rounds and writes a prescription, with the rounding and writing done by ZoduzaMath.
 */
#include "rx.h"

#include <cmath>

#include "zoduza_math.h"

bool Rx::isSpherical() const {
  return std::fabs(cyl) < 1e-9;
}

Rx Rx::rounded() const {
  return {ZoduzaMath::roundTo(sph), ZoduzaMath::roundTo(cyl), axis};
}

std::string Rx::toString() const {
  return ZoduzaMath::fmtRx(*this);
}
