#pragma once

#include <string>
#include <string_view>

namespace host {

// UTF-16 to UTF-8. An unpaired surrogate anywhere makes the whole text
// unusable, so the answer is then the empty text rather than a partial one.
std::string utf16ToUtf8(std::u16string_view text);

// True for well-formed UTF-8 only: no overlong forms, no encoded surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

}  // namespace host
