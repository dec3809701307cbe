/*
 * Holds the fixed table of label sizes and finds the entry a saved size belongs to.
 */
#include "services/barcode/label_preset.h"

#include <cmath>

const std::array<LabelPreset, 8>& LabelPreset::all() {
  // "Custom" must stay at index kCustom, because the search below stops there.
  static constexpr std::array<LabelPreset, 8> kPresets{{
      {"38×25 mm", {38, 25}},
      {"35×25 mm", {35, 25}},
      {"35×15 mm", {35, 15}},
      {"40×20 mm", {40, 20}},
      {"50×20 mm", {50, 20}},
      {"50×25 mm", {50, 25}},
      {"70×12 mm", {70, 12}},
      {"Custom", {0, 0}},
  }};
  return kPresets;
}

int LabelPreset::indexFor(LabelSize saved) {
  constexpr double kTolerance = 0.5;
  for (int index = 0; index < kCustom; ++index) {
    const LabelSize& size = all()[index].size;
    // Both sides must match: 38.4 by 25 gives index 0, but 38.5 by 25 gives kCustom.
    if (std::abs(size.width - saved.width) < kTolerance && std::abs(size.height - saved.height) < kTolerance) {
      return index;
    }
  }
  return kCustom;
}
