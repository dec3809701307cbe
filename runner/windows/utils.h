#pragma once

#include <string>
#include <vector>

// Opens a console of the process's own and points the standard streams at it,
// for diagnostics when the program runs under a debugger without a parent console.
void OpenDebugConsole();

// The command-line arguments after the program's own name, as UTF-8 texts in
// their order; one that cannot be converted arrives as an empty text.
std::vector<std::string> CollectCommandLineArguments();

// UTF-16 to UTF-8; a null text, an empty text or one with an unpaired surrogate
// gives the empty text.
std::string WideToUtf8(const wchar_t* text);

// UTF-8 to UTF-16 for the texts the host hands to the system, such as the window title.
std::wstring Utf8ToWide(const std::string& text);
