#pragma once

#include <cstddef>
#include <string_view>

namespace shop_backend {

// How deep a request body's JSON may nest: parsing, copying and freeing a parsed value
// recurse once per level, so a body of many thousand levels would end the server.
inline constexpr std::size_t maxJsonDepth = 512;

// Whether the text opens more than `limit` arrays and objects inside each other,
// counting only brackets outside strings. Reads no further than it must and does not
// check that the text is JSON.
[[nodiscard]] bool nestsDeeperThan(std::string_view text, std::size_t limit = maxJsonDepth);

} // namespace shop_backend
