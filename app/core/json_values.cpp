#include "core/json_values.h"

#include <cmath>

namespace json_values {

using Json = nlohmann::ordered_json;

std::string text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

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
  if (value.is_number()) {
    return QString::fromStdString(value.dump());
  }
  return std::nullopt;
}

QString textForm(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(text(value));
}

const Json& firstPresent(const Json& object, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const Json& value = member(object, name);
    if (!value.is_null()) {
      return value;
    }
  }
  static const Json absent;
  return absent;
}

bool isTruthy(const Json& value) {
  if (value.is_number()) {
    return value.get<double>() == 1.0;
  }
  const QString lowered = textForm(value).toLower();
  return lowered == QStringLiteral("true") || lowered == QStringLiteral("1");
}

std::optional<double> number(const Json& value) {
  bool parsed = false;
  const double result = value.is_number() ? value.get<double>() : textForm(value).toDouble(&parsed);
  if ((!value.is_number() && !parsed) || !std::isfinite(result)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace json_values
