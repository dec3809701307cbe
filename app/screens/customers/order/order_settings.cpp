/*
 * Looks settings up in SettingsStore at each call, so two calls may differ; code that needs one
 * answer throughout keeps the first.
 */
#include "screens/customers/order/order_settings.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/settings/currency_service.h"

const SettingsKey<bool>& OrderSettings::itemsOnServerKey() { return keys::rxItemsServer; }

bool OrderSettings::itemsOnServer() { return SettingsStore::instance().get(itemsOnServerKey()).value_or(false); }

QString OrderSettings::currency() {
  return SettingsStore::instance().get(keys::currency).value_or(CurrencyService::defaultSymbol());
}
