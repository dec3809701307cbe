/*
 * Writes, removes and reads back the settings that tie an account to a shop. The two writers
 * collect their edits in one SettingsChanges and hand it to the store in a single apply, whose
 * result they return. Some values are stored under more than one key; the readers go through
 * firstStored, so the order of the keys in each call is the order of preference.
 */
#include "services/session/session_keys.h"

#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

using Key = SettingsKey<QString>;

// Gives the listed keys one and the same value, which keeps the spellings of a value from drifting
// apart.
void setAll(SettingsChanges& changes, std::initializer_list<const Key*> keys, const QString& value) {
  for (const Key* key : keys) {
    changes.set(*key, value);
  }
}

}  // namespace

bool SessionKeys::write(const SessionIdentity& identity) {
  SettingsChanges changes;
  setAll(changes, {&keys::uid}, identity.uid);
  // ownerId carries the shop's id too; the tax settings look there before shopId when their caller
  // names no account.
  setAll(changes, {&keys::shopId, &keys::ownerId}, identity.shopId);
  setAll(changes, {&keys::accountType}, identity.accountType);
  setAll(changes, {&keys::actorName}, identity.actorName);
  setAll(changes, {&keys::shopEmail}, identity.shopEmail);
  // Without a name both spellings keep what they hold, whereas an empty address or contact number
  // overwrites the stored one.
  if (identity.shopName) {
    setAll(changes, {&keys::shopName, &keys::shopNameTwin}, *identity.shopName);
  }
  setAll(changes, {&keys::shopAddress, &keys::shopAddressTwin}, identity.shopAddress);
  setAll(changes, {&keys::shopContactNumber, &keys::shopContactNumberTwin, &keys::shopContact},
         identity.shopContactNumber);
  switch (identity.permissionsChange) {
    case SessionIdentity::Permissions::Write:
      changes.set(keys::staffPermissions, identity.permissions);
      break;
    case SessionIdentity::Permissions::Remove:
      changes.remove(keys::staffPermissions);
      break;
    case SessionIdentity::Permissions::Keep:
      break;
  }
  const bool written = SettingsStore::instance().apply(std::move(changes));
  if (!written) {
    qWarning("The session keys could not be written to the settings file; they hold for this run only");
  }
  return written;
}

bool SessionKeys::removeIdentity() {
  SettingsChanges changes;
  // Both uid and shopId have to go: storedId falls back on shopId, so removing uid alone would
  // still leave an account to find.
  for (const Key* key : {&keys::uid, &keys::shopId, &keys::ownerId, &keys::accountType, &keys::staffPermissions}) {
    changes.remove(*key);
  }
  return SettingsStore::instance().apply(std::move(changes));
}

std::optional<QString> SessionKeys::storedId() { return firstStored({&keys::uid, &keys::shopId}); }

std::optional<QString> SessionKeys::shopId() { return firstStored({&keys::shopId}); }

std::optional<QString> SessionKeys::accountType() { return firstStored({&keys::accountType}); }

std::optional<QString> SessionKeys::actorName() { return firstStored({&keys::actorName}); }

std::optional<QString> SessionKeys::shopEmail() { return firstStored({&keys::shopEmail}); }

std::optional<QString> SessionKeys::shopName() { return firstStored({&keys::shopName, &keys::shopNameTwin}); }

std::optional<QString> SessionKeys::shopAddress() { return firstStored({&keys::shopAddress, &keys::shopAddressTwin}); }

std::optional<QString> SessionKeys::shopContactNumber() {
  return firstStored({&keys::shopContactNumber, &keys::shopContactNumberTwin, &keys::shopContact});
}

std::optional<QString> SessionKeys::firstStored(std::initializer_list<const SettingsKey<QString>*> keys) {
  const SettingsStore& store = SettingsStore::instance();
  for (const SettingsKey<QString>* key : keys) {
    const std::optional<QString> value = store.get(*key);
    // An empty value does not end the search: with an empty shopName the twin key is still tried.
    if (value && !value->isEmpty()) {
      return value;
    }
  }
  return std::nullopt;
}
