/*
 * Copies argv[1] onward into strings; a null entry also becomes an empty text, so an argc of 3
 * gives two arguments.
 */
#include "command_line_arguments.h"

#include <string_view>

#include "utf8_conversion.h"

namespace host {

std::vector<std::string> commandLineArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
    arguments.emplace_back(isValidUtf8(argument) ? argument : std::string_view{});
  }
  return arguments;
}

}  // namespace host
