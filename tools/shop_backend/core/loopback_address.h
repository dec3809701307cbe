#pragma once

#include <string_view>

namespace shop_backend {

// Whether a numeric address, as the HTTP server gives a client's, is this machine's own
// loopback: 127.0.0.0/8, ::1, or 127.0.0.0/8 written as an IPv6 address.
[[nodiscard]] bool isLoopbackAddress(std::string_view address);

} // namespace shop_backend
