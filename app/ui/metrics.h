#pragma once

// Sizes of the application in logical pixels at the natural size (zoom 1). The style
// sheet and the shared pieces multiply every one of them by the zoom.
namespace ui::metrics {

// Spacing steps.
inline constexpr int spaceXs = 4;
inline constexpr int spaceSm = 8;
inline constexpr int spaceMd = 12;
inline constexpr int spaceLg = 16;
inline constexpr int spaceXl = 24;
inline constexpr int spaceXxl = 32;

// Corner radii.
inline constexpr int radiusSmall = 8;
inline constexpr int radiusButton = 11;
inline constexpr int radiusField = 12;
inline constexpr int radiusCard = 16;
inline constexpr int radiusDialog = 20;

// Heights of the controls.
inline constexpr int controlHeight = 44;
inline constexpr int fieldHeight = 42;
inline constexpr int selectorHeight = 42;

// Icons.
inline constexpr int iconSmall = 16;
inline constexpr int iconMedium = 20;
inline constexpr int iconLarge = 24;
inline constexpr int iconHero = 72;
inline constexpr int badgeSize = 64;
inline constexpr int logoSize = 88;

// Room around a dialog's card for its shadow, where the desktop draws translucency.
inline constexpr int shadowMargin = 20;

}  // namespace ui::metrics
