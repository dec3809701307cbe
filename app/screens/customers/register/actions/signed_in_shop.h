#pragma once

#include <optional>

#include <QString>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

// The shop the register works for: the session's shop id, none when it is unset or empty.
inline std::optional<QString> signedInShop() {
  std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  return shop && !shop->isEmpty() ? shop : std::nullopt;
}
