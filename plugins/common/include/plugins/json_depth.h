#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plugins {

// How deep JSON from outside may nest, in the program and in the local backend alike:
// parsing and freeing a value are iterative, but copying it and writing it out recurse
// once per level, so an answer or body of many thousand levels would end the process.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Whether the text opens more than `limit` arrays and objects inside each other,
// counting only brackets outside strings. Reads no further than it must and does not
// check that the text is JSON.
[[nodiscard]] bool nestsDeeperThan(std::string_view text, std::size_t limit = kMaxJsonDepth);

// The JSON value of a text from outside; discarded (is_discarded()) when the text is not
// JSON or nests deeper than kMaxJsonDepth.
[[nodiscard]] nlohmann::ordered_json parseOutsideJson(std::string_view text);

}  // namespace plugins
