#pragma once

#include <QString>
#include <optional>

#include "platform/settings_key.h"
#include "services/session/session_identity.h"

// The settings keys that say who works for which shop. Writers of other keys never
// touch these; this class is their one writer and gives their readers the fallbacks
// between the twin spellings.
class SessionKeys {
 public:
  // Every session key in one settings change: the shop identity under all of its
  // spellings, the ids, the account type and, as the identity says, the permissions.
  // Answers whether the change reached the settings file.
  static bool write(const SessionIdentity& identity);
  // Ends a session the backend no longer links to a shop: its ids, account type and
  // permissions go; the shop identity stays for the sign-in screen's next user.
  static bool removeIdentity();

  // Each answers nothing for an absent or empty value.
  // The acting account: keys::uid, else keys::shopId.
  static std::optional<QString> storedId();
  static std::optional<QString> shopId();
  static std::optional<QString> accountType();
  static std::optional<QString> actorName();
  static std::optional<QString> shopEmail();
  static std::optional<QString> shopName();
  static std::optional<QString> shopAddress();
  static std::optional<QString> shopContactNumber();

 private:
  static std::optional<QString> firstStored(std::initializer_list<const SettingsKey<QString>*> keys);
};
