/*
 * Reads and prints JSON values, answering an unexpected type with null or nothing.
 */
#include "services/json_values.h"

namespace json_values {

using Json = nlohmann::ordered_json;

std::string text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The reference points into `object` or at a shared null, so `object` must outlive its use.
const Json& member(const Json& object, const char* name) {
  static const Json absent;
  if (!object.is_object()) {
    return absent;
  }
  const auto found = object.find(name);
  return found == object.end() ? absent : *found;
}

std::optional<QString> scalarText(const Json& value) {
  if (value.is_string()) {
    return QString::fromStdString(value.get<std::string>());
  }
  // 12 gives "12" and 12.0 gives "12.0".
  if (value.is_number()) {
    return QString::fromStdString(value.dump());
  }
  return std::nullopt;
}

}  // namespace json_values
