#pragma once

#include <string>
#include <vector>

namespace host {

// The arguments after the program's own name, in order, as the application
// receives them. An argument that is not valid UTF-8 keeps its place as an
// empty text, so the positions of the others do not shift.
std::vector<std::string> commandLineArguments(int argc, const char* const* argv);

}  // namespace host
