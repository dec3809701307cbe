#include "screens/customers/order/order_settings.h"

#include "platform/settings_store.h"

const SettingsKey<bool>& OrderSettings::itemsOnServerKey() {
  static const SettingsKey<bool> key(QStringLiteral("rx_items_server"));
  return key;
}

bool OrderSettings::itemsOnServer() { return SettingsStore::instance().get(itemsOnServerKey()).value_or(false); }
