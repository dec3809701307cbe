#pragma once

#include <QString>

#include "platform/settings_key.h"

// The settings the order form reads when it shows and saves an order.
class OrderSettings {
 public:
  // Written by the till's start-up refresh from the backend's "features"."rx_items".
  static const SettingsKey<bool>& itemsOnServerKey();
  // The backend keeps each order's pairs as a list and adjusts stock itself; absent
  // counts as false.
  static bool itemsOnServer();
  // The shop's currency symbol as last stored, the rupee sign until a shop has one.
  static QString currency();
};
