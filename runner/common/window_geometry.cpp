#include "window_geometry.h"

#include <cstdint>

namespace host {
namespace {

// Integer arithmetic keeps the cut exact: a floating-point scale can land just
// below a whole product and lose a pixel. Division truncates toward zero, as a
// cast of the scaled value would, for origins left of or above the primary monitor.
int scale(int logical, unsigned dpi) {
  return static_cast<int>(static_cast<std::int64_t>(logical) * dpi / kStandardDpi);
}

}  // namespace

WindowGeometry WindowGeometry::scaledForDpi(unsigned dpi) const {
  return {scale(x, dpi), scale(y, dpi), scale(width, dpi), scale(height, dpi)};
}

}  // namespace host
