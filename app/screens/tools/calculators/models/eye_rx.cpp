/*
 * Turns three typed fields into one prescription, all or nothing.
 */
#include "eye_rx.h"

#include "math/zoduza_math.h"

std::optional<Rx> EyeRx::rx() const {
  if (!sph || !cyl || !axis) {
    return std::nullopt;
  }
  return Rx{*sph, *cyl, ZoduzaMath::normalizeAxis(*axis)};
}
