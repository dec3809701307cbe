#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

// The request body when it is a JSON object; nothing otherwise.
[[nodiscard]] std::optional<nlohmann::ordered_json> objectBody(const std::string& body);

} // namespace shop_backend
