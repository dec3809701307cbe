#pragma once

#include "services/barcode/label_size.h"

class SettingsStore;

// The label settings every item's label dialog starts from. This class is their one
// reader and writer.
struct LabelSettings {
  static constexpr const char* kWidthKey = "barcode_label_width";
  static constexpr const char* kHeightKey = "barcode_label_height";
  static constexpr const char* kPrintNameKey = "barcode_print_name";
  static constexpr const char* kPrintPriceKey = "barcode_print_price";

  LabelSize size{38, 25};
  bool printName = true;
  bool printPrice = true;

  // Each setting, or its default when absent.
  static LabelSettings read(const SettingsStore& store);
  // The two switches alone, in one write; the size stays as saved.
  bool saveSwitches(SettingsStore& store) const;
  // All four in one write.
  bool saveAll(SettingsStore& store) const;
};
