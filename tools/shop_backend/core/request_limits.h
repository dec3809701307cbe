#pragma once

#include <cstddef>

namespace shop_backend {

// The largest bodies a request may carry, in bytes; a larger one is refused unread. A
// JSON body is a record that people typed: the largest the application sends, a sale of
// a few hundred lines, takes tens of kilobytes, and storing a larger one would hold every
// other write (a megabyte, a second). A multipart form carries a workbook to import (at
// most 5 MB) with its few fields.
inline constexpr std::size_t maxJsonBodyBytes = 256 * 1024;
inline constexpr std::size_t maxFormBodyBytes = 6 * 1024 * 1024;
inline constexpr std::size_t maxBodyBytes = maxFormBodyBytes;

// The longest text a JSON body may hold, as a member's name or value, in characters: the
// most that a line field of the application takes.
inline constexpr std::size_t maxTextLength = 32767;

} // namespace shop_backend
