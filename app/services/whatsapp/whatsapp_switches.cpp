/*
 * Keeps one on/off setting per kind of automatic message in the settings store; reading and
 * writing go through the same key lookup, and a missing value reads as on.
 */
#include "services/whatsapp/whatsapp_switches.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

bool WhatsappSwitches::isEnabled(Switch which) {
  return SettingsStore::instance().get(settingsKey(which)).value_or(true);
}

bool WhatsappSwitches::setEnabled(Switch which, bool enabled) {
  return SettingsStore::instance().set(settingsKey(which), enabled);
}

const SettingsKey<bool>& WhatsappSwitches::settingsKey(Switch which) {
  switch (which) {
    case Switch::AutoReceipt:
      return keys::whatsappAutoReceipt;
    case Switch::AutoReady:
      return keys::whatsappAutoReady;
    case Switch::AutoCompletion:
      return keys::whatsappAutoCompletion;
    case Switch::AutoRepair:
      return keys::whatsappAutoRepair;
    // Leaves the switch for the final return, so every path returns a key.
    case Switch::AutoCheckup:
      break;
  }
  return keys::whatsappAutoCheckup;
}
