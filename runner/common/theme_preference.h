#pragma once

#include <cstdint>
#include <optional>

// Both answer whether the title bar should be dark; no value means leave it as
// the system drew it.
namespace host {

// From the Windows value "AppsUseLightTheme": 0 asks for dark, anything else for light.
std::optional<bool> darkTitleBarForAppsUseLightTheme(std::optional<std::uint32_t> appsUseLightTheme);

// From the freedesktop portal's "org.freedesktop.appearance" "color-scheme":
// 1 prefers dark, 2 prefers light, 0 (no preference) and unknown values say nothing.
std::optional<bool> darkTitleBarForColorScheme(std::optional<std::uint32_t> colorScheme);

}  // namespace host
