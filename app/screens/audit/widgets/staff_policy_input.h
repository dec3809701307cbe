#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// What the owner types into the till policies dialog, read before anything is sent.
class StaffPolicyInput {
 public:
  using Json = nlohmann::ordered_json;

  // The PIN when the typed text, blanks around it aside, is 4 to 8 digits 0-9.
  static std::optional<QString> pin(const QString& typed);
  // The value of a limit: null for an empty text (no limit), a whole number as an
  // integer, else a decimal. Nothing for a text that is not a number, a negative number,
  // or a percentage above 100: such a value is refused, never sent as no limit.
  static std::optional<Json> limit(const QString& typed, bool percentage);
  // A policy flag is on when it is 1 or true.
  static bool isOn(const Json& flag);
  // The text a limit's field starts with: empty for no limit.
  static QString limitText(const Json& value);
};
