#pragma once

#include "build_info.h"

namespace host {

// A top-level window's origin and size, in logical or in physical pixels.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  // Logical to physical pixels on a monitor of the given DPI: scale = dpi / 96,
  // each product cut to a whole number.
  WindowGeometry scaledForDpi(unsigned dpi) const;

  bool operator==(const WindowGeometry&) const = default;
};

inline constexpr unsigned kStandardDpi = 96;

inline constexpr const char* kMainWindowTitle = build_info::kWindowTitle;
inline constexpr WindowGeometry kMainWindowGeometry{10, 10, 1280, 720};

}  // namespace host
