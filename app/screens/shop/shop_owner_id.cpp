/*
 * Asks the settings store before the auth plugin and stops at the first id found, so a stored id
 * wins over the signed-in account.
 */
#include "screens/shop/shop_owner_id.h"

#include "firebase_auth/firebase_auth.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

QString shopOwnerId(plugins::FirebaseAuth* auth) {
  SettingsStore& store = SettingsStore::instance();
  if (auto owner = store.get(keys::ownerId)) {
    return *owner;
  }
  if (auto shop = store.get(keys::shopId)) {
    return *shop;
  }
  if (auth) {
    if (auto user = auth->currentUser()) {
      return user->uid;
    }
  }
  return {};
}
