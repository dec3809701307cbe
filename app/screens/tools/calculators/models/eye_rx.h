#pragma once

#include <optional>

#include "math/rx.h"

// One editable prescription (an eye or a lens) as typed: any part may be empty.
struct EyeRx {
  std::optional<double> sph;
  std::optional<double> cyl;
  std::optional<double> axis;

  // None while a part is empty; the axis normalised.
  std::optional<Rx> rx() const;

  bool operator==(const EyeRx&) const = default;
};
