#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shop_backend {

// Lower-case hex of `byteCount` bytes from the operating system's secure generator.
[[nodiscard]] std::string randomHex(std::size_t byteCount);

// Lower-case hex of the SHA-256 digest of `text`.
[[nodiscard]] std::string sha256Hex(std::string_view text);

// Lower-case hex of the HMAC-SHA-256 of `text` under `key`.
[[nodiscard]] std::string hmacSha256Hex(std::string_view key, std::string_view text);

// Lower-case hex of raw bytes.
[[nodiscard]] std::string toHex(const unsigned char* bytes, std::size_t count);

} // namespace shop_backend
