#pragma once

#include <string_view>

namespace shop_backend {

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF. Only such text can go into a JSON answer.
[[nodiscard]] bool isUtf8(std::string_view text);

} // namespace shop_backend
