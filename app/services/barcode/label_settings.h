#pragma once

#include "services/barcode/label_size.h"

class SettingsStore;

// The label settings every item's label dialog starts from. This class is their one
// reader and writer.
struct LabelSettings {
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
