/*
 * Turns raw desktop settings into dark, light or no answer; the callers read the settings and pass
 * an empty value when they have none.
 */
#include "theme_preference.h"

namespace host {
namespace {

constexpr std::uint32_t kColorSchemePreferDark = 1;
constexpr std::uint32_t kColorSchemePreferLight = 2;

}  // namespace

std::optional<bool> darkTitleBarForAppsUseLightTheme(std::optional<std::uint32_t> appsUseLightTheme) {
  if (!appsUseLightTheme) return std::nullopt;
  return *appsUseLightTheme == 0;
}

std::optional<bool> darkTitleBarForColorScheme(std::optional<std::uint32_t> colorScheme) {
  // An empty optional equals neither constant, so it ends in no value, as 0 does.
  if (colorScheme == kColorSchemePreferDark) return true;
  if (colorScheme == kColorSchemePreferLight) return false;
  return std::nullopt;
}

}  // namespace host
