#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace json_values {

// An object as it is, or JSON text decoded again and again while it is still text (some
// writers encoded a map more than once), stopping at the first text that does not
// decode. Nothing unless an object comes out.
std::optional<nlohmann::ordered_json> decodedObject(const nlohmann::ordered_json& value);

}  // namespace json_values
