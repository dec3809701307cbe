#pragma once

#include <QString>

#include "platform/settings_key.h"

// The shop's switches for sending customer messages through the WhatsApp gateway on its
// own. Each is on until the shop turns it off.
class WhatsappSwitches {
 public:
  enum class Switch {
    AutoReceipt,     // the order receipt when an order is saved
    AutoReady,       // the order-ready notice
    AutoCompletion,  // the completion notice when an order is completed
    AutoRepair,      // the repair-ready notice
    AutoCheckup,     // the eye check-up reminders
  };

  static bool isEnabled(Switch which);
  // Whether the change reached the settings file.
  static bool setEnabled(Switch which, bool enabled);

  static const SettingsKey<bool>& settingsKey(Switch which);
};
