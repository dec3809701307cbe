#include "services/whatsapp/whatsapp_switches.h"

#include "platform/settings_store.h"

bool WhatsappSwitches::isEnabled(Switch which) {
  return SettingsStore::instance().getBool(settingsKey(which)).value_or(true);
}

bool WhatsappSwitches::setEnabled(Switch which, bool enabled) {
  return SettingsStore::instance().setBool(settingsKey(which), enabled);
}

QString WhatsappSwitches::settingsKey(Switch which) {
  switch (which) {
    case Switch::AutoReceipt:
      return QStringLiteral("wa_toggle_auto_receipt");
    case Switch::AutoReady:
      return QStringLiteral("wa_toggle_auto_ready");
    case Switch::AutoCompletion:
      return QStringLiteral("wa_toggle_auto_completion");
    case Switch::AutoRepair:
      return QStringLiteral("wa_toggle_auto_repair");
    case Switch::AutoCheckup:
      break;
  }
  return QStringLiteral("wa_toggle_auto_checkup");
}
