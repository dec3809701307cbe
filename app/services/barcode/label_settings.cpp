#include "services/barcode/label_settings.h"

#include <utility>

#include "platform/settings_store.h"

namespace {

SettingsChanges switches(const LabelSettings& settings) {
  SettingsChanges changes;
  changes.setBool(QString::fromLatin1(LabelSettings::kPrintNameKey), settings.printName);
  changes.setBool(QString::fromLatin1(LabelSettings::kPrintPriceKey), settings.printPrice);
  return changes;
}

}  // namespace

LabelSettings LabelSettings::read(const SettingsStore& store) {
  const LabelSettings defaults;
  return {
      .size = {store.getDouble(QString::fromLatin1(kWidthKey)).value_or(defaults.size.width),
               store.getDouble(QString::fromLatin1(kHeightKey)).value_or(defaults.size.height)},
      .printName = store.getBool(QString::fromLatin1(kPrintNameKey)).value_or(defaults.printName),
      .printPrice = store.getBool(QString::fromLatin1(kPrintPriceKey)).value_or(defaults.printPrice),
  };
}

bool LabelSettings::saveSwitches(SettingsStore& store) const { return store.apply(switches(*this)); }

bool LabelSettings::saveAll(SettingsStore& store) const {
  SettingsChanges changes = switches(*this);
  changes.setDouble(QString::fromLatin1(kWidthKey), size.width);
  changes.setDouble(QString::fromLatin1(kHeightKey), size.height);
  return store.apply(std::move(changes));
}
