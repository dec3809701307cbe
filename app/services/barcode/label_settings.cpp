/*
 * Loads the label settings from the settings store and writes them back, one set of changes per
 * save. In read() each absent setting falls back by itself to the value a default-constructed
 * LabelSettings has, so the defaults are kept in the header alone. Both save methods start from
 * switches(), which keeps the two switches written alike, and they return what the store's apply()
 * answers.
 */
#include "services/barcode/label_settings.h"

#include <utility>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

SettingsChanges switches(const LabelSettings& settings) {
  SettingsChanges changes;
  changes.set(keys::barcodePrintName, settings.printName);
  changes.set(keys::barcodePrintPrice, settings.printPrice);
  return changes;
}

}  // namespace

LabelSettings LabelSettings::read(const SettingsStore& store) {
  const LabelSettings defaults;
  return {
      .size = {store.get(keys::barcodeLabelWidth).value_or(defaults.size.width),
               store.get(keys::barcodeLabelHeight).value_or(defaults.size.height)},
      .printName = store.get(keys::barcodePrintName).value_or(defaults.printName),
      .printPrice = store.get(keys::barcodePrintPrice).value_or(defaults.printPrice),
  };
}

bool LabelSettings::saveSwitches(SettingsStore& store) const { return store.apply(switches(*this)); }

bool LabelSettings::saveAll(SettingsStore& store) const {
  SettingsChanges changes = switches(*this);
  changes.set(keys::barcodeLabelWidth, size.width);
  changes.set(keys::barcodeLabelHeight, size.height);
  return store.apply(std::move(changes));
}
