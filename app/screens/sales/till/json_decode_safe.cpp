/*
 * Parses without exceptions; malformed text gives a discarded value, which, like an array or
 * number, becomes {}.
 */
#include "screens/sales/till/json_decode_safe.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json jsonDecodeSafe(const QString& text) {
  nlohmann::ordered_json decoded =
      nlohmann::ordered_json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
  return decoded.is_object() ? decoded : nlohmann::ordered_json::object();
}
