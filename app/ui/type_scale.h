#pragma once

#include <array>

// The type styles of the application: a widget takes one through its "role" property,
// a piece that paints text itself through typeStyle(). Sizes are logical pixels at the
// natural size (zoom 1).
namespace ui {

struct TypeStyle {
  const char* role;
  double pixelSize;
  bool bold;
};

inline constexpr std::array<TypeStyle, 10> kTypeStyles{{
    {"display", 32, true},     // a product name standing alone
    {"title", 26, true},       // a page's title
    {"heading", 20, true},     // a card's or a dialog's title
    {"subheading", 17, true},  // a section's title
    {"reading", 16, false},    // long text read line by line
    {"button", 16, true},      // the label of a main action
    {"body", 15, false},       // ordinary text and typed values
    {"label", 13, true},       // a field's label, a link
    {"caption", 13, false},    // a line under or beside something else
    {"small", 12, false},      // a field's message
}};

// The body style stands for every widget without a role.
inline constexpr double kBodyPixelSize = 15;

// Noto shapes every script the application speaks; without Noto Naskh Arabic Qt picks
// DejaVu, which lacks the Urdu letter forms.
inline constexpr std::array<const char*, 4> kTextFamilies{"Noto Sans", "Noto Naskh Arabic", "Segoe UI", "Arial"};

}  // namespace ui
