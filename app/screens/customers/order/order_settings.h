#pragma once

#include "platform/settings_key.h"

// The settings the order form reads when it saves.
class OrderSettings {
 public:
  // Written by the till's start-up refresh from the backend's "features"."rx_items".
  static const SettingsKey<bool>& itemsOnServerKey();
  // The backend keeps each order's pairs as a list and adjusts stock itself; absent
  // counts as false.
  static bool itemsOnServer();
};
