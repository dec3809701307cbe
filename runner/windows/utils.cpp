/*
 * Points the standard streams at a console and carries text between the system's UTF-16 and the
 * program's UTF-8. Command-line arguments pass through WideToUtf8, which hands over to portable
 * code, while Utf8ToWide asks the system.
 */
#include "utils.h"

#include <windows.h>

#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <string_view>

#include "utf8_conversion.h"

void OpenDebugConsole() {
  if (!::AllocConsole()) return;
  if (std::freopen("CONOUT$", "w", stdout) == nullptr) _dup2(_fileno(stdout), 1);
  if (std::freopen("CONOUT$", "w", stderr) == nullptr) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
}

std::vector<std::string> CollectCommandLineArguments() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::vector<std::string> collected;
  // Index 0 is the program's own name: three entries give two arguments.
  for (int i = 1; i < count; ++i) collected.push_back(WideToUtf8(arguments[i]));
  ::LocalFree(arguments);
  return collected;
}

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  // wchar_t is a UTF-16 code unit on Windows; copying the units keeps the
  // conversion in the portable code that the tests exercise.
  const std::wstring_view wide(text);
  return host::utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

std::wstring Utf8ToWide(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // This call only measures. With an explicit size no terminator is counted, and invalid UTF-8
  // gives 0, hence the empty result.
  const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}
