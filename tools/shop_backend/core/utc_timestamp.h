#pragma once

#include <chrono>
#include <string>

namespace shop_backend {

// A time as ISO-8601 UTC text with milliseconds, e.g. "2024-05-01T09:30:00.125Z"; such
// texts sort as their times do.
[[nodiscard]] std::string utcTimestamp(std::chrono::system_clock::time_point time);
// The present time so.
[[nodiscard]] std::string utcTimestampNow();

} // namespace shop_backend
