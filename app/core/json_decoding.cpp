/*
 * Unwraps JSON text that may have been encoded several times until an object or something else
 * appears.
 */
#include "core/json_decoding.h"

#include <string>
#include <utility>

namespace json_values {

std::optional<nlohmann::ordered_json> decodedObject(const nlohmann::ordered_json& value) {
  nlohmann::ordered_json decoded = value;
  // Ends for certain: decoding a JSON string removes at least its two quotes, so each nested text
  // is shorter.
  while (decoded.is_string()) {
    nlohmann::ordered_json next = nlohmann::ordered_json::parse(decoded.get<std::string>(), nullptr, false);
    if (next.is_discarded()) {
      break;
    }
    decoded = std::move(next);
  }
  return decoded.is_object() ? std::optional<nlohmann::ordered_json>(std::move(decoded)) : std::nullopt;
}

}  // namespace json_values
