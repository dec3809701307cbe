/*
 * Measures nesting in one pass over the raw text, without recursion, so that text nested too
 * deeply is turned away before a value is built from it.
 */
#include "plugins/json_depth.h"

namespace plugins {

bool nestsDeeperThan(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[1]]" passes and "[[[" returns true at its third bracket.
      if (++depth > limit) {
        return true;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

nlohmann::ordered_json parseOutsideJson(std::string_view text) {
  if (nestsDeeperThan(text)) {
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  }
  // No callback and no exceptions: bad JSON also gives a discarded value.
  return nlohmann::ordered_json::parse(text, nullptr, false);
}

}  // namespace plugins
