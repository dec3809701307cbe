#pragma once

#include <limits>

// The numbers a tax setting or amount can hold that no shop would type.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
