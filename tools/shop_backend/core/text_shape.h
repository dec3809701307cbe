#pragma once

#include <string_view>

namespace shop_backend {

// Whether `text` has the form of `shape`, character for character: a digit where the shape
// has a '9', the shape's own character everywhere else ("9999-99-99" for a day).
[[nodiscard]] bool hasShape(std::string_view text, std::string_view shape);

} // namespace shop_backend
