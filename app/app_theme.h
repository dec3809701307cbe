#pragma once

#include <QColor>

// The application's look: a light Material-like palette derived from the brand's deep
// slate, and the Noto fonts, which shape every script the application speaks.
class AppTheme {
 public:
  static constexpr QRgb kSeedColor = 0xFF0F172A;

  // Applies style, palette and font to the whole application.
  static void apply();
};
