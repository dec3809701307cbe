#pragma once

#include <array>

#include "services/barcode/label_size.h"

// The label sizes the label dialog offers, in this order; "Custom" is always last and
// its own size is never used: a custom label takes the size typed in.
struct LabelPreset {
  static constexpr int kCustom = 7;

  const char* label;
  LabelSize size;

  static const std::array<LabelPreset, 8>& all();
  // The first preset, "Custom" aside, whose width and height each differ from the saved
  // ones by less than 0.5 mm; else "Custom".
  static int indexFor(LabelSize saved);
};
