#pragma once

#include <cstddef>

namespace shop_backend {

// The largest body a request may carry, in bytes; a larger one is refused unread.
inline constexpr std::size_t maxBodyBytes = 16 * 1024 * 1024;

} // namespace shop_backend
