#pragma once

#include <QString>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/json_values.h"

// Choosing a session value among its sources, where an empty text counts as missing.
namespace session_text {

// The first value that is present and not empty, else none.
inline std::optional<QString> firstPresent(std::initializer_list<std::optional<QString>> values) {
  for (const std::optional<QString>& value : values) {
    if (value && !value->isEmpty()) {
      return value;
    }
  }
  return std::nullopt;
}

// The first value that is present and not empty, else `fallback`.
inline QString firstNonEmpty(std::initializer_list<std::optional<QString>> values,
                             const QString& fallback = QString()) {
  return firstPresent(values).value_or(fallback);
}

// A member of a document as text: strings as they are, numbers in their JSON form.
inline std::optional<QString> member(const nlohmann::ordered_json& document, const char* name) {
  return json_values::scalarText(json_values::member(document, name));
}

inline std::optional<QString> nonEmpty(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace session_text
