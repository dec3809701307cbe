#pragma once

#include <optional>
#include <string>

#include <QString>

#include <nlohmann/json.hpp>

// Small readers and writers of JSON values that may come from outside.
namespace json_values {

// The compact JSON text of a value. Text that is not valid UTF-8 is repaired rather than
// refused, so writing a value out can never fail.
std::string text(const nlohmann::ordered_json& value);

// The member `name` of an object; null when `object` is not an object or has no such member.
const nlohmann::ordered_json& member(const nlohmann::ordered_json& object, const char* name);

// A string as it stands, a number in its JSON form; nothing for anything else.
std::optional<QString> scalarText(const nlohmann::ordered_json& value);

}  // namespace json_values
