#pragma once

#include <string>

namespace shop_backend {

// The present time as ISO-8601 UTC text with milliseconds, e.g. "2024-05-01T09:30:00.125Z".
[[nodiscard]] std::string utcTimestampNow();

} // namespace shop_backend
