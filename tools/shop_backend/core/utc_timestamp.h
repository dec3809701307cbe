#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace shop_backend {

// A time as ISO-8601 UTC text with milliseconds, e.g. "2024-05-01T09:30:00.125Z"; such
// texts sort as their times do.
[[nodiscard]] std::string utcTimestamp(std::chrono::system_clock::time_point time);
// The present time so.
[[nodiscard]] std::string utcTimestampNow();
// The present time as whole seconds since 1970, as the stores keep the times they count by.
[[nodiscard]] std::int64_t epochSecondsNow();

} // namespace shop_backend
