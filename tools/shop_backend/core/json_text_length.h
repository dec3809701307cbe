#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>

namespace shop_backend {

// Whether a text of `json` (a member's name or a string value, at any depth) has more than
// `most` characters.
[[nodiscard]] bool holdsTextLongerThan(const nlohmann::ordered_json& json, std::size_t most);

} // namespace shop_backend
