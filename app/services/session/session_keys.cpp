#include "services/session/session_keys.h"

#include "platform/settings_changes.h"
#include "platform/settings_store.h"

namespace {

void setAll(SettingsChanges& changes, std::initializer_list<const char*> keys, const QString& value) {
  for (const char* key : keys) {
    changes.setString(QString::fromLatin1(key), value);
  }
}

}  // namespace

bool SessionKeys::write(const SessionIdentity& identity) {
  SettingsChanges changes;
  setAll(changes, {"uid"}, identity.uid);
  setAll(changes, {"user_id", "owner_id"}, identity.shopId);
  setAll(changes, {"account_type"}, identity.accountType);
  setAll(changes, {"actor_name"}, identity.actorName);
  setAll(changes, {"shop_email"}, identity.shopEmail);
  setAll(changes, {"shopName", "shop_name"}, identity.shopName);
  setAll(changes, {"shopAddress", "shop_address"}, identity.shopAddress);
  setAll(changes, {"shopContactNumber", "shop_contact_number", "shop_contact"}, identity.shopContactNumber);
  const QString permissionsKey = QStringLiteral("staff_permissions");
  switch (identity.permissionsChange) {
    case SessionIdentity::Permissions::Write:
      changes.setString(permissionsKey, identity.permissions);
      break;
    case SessionIdentity::Permissions::Remove:
      changes.remove(permissionsKey);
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
  for (const char* key : {"uid", "user_id", "owner_id", "account_type", "staff_permissions"}) {
    changes.remove(QString::fromLatin1(key));
  }
  return SettingsStore::instance().apply(std::move(changes));
}

std::optional<QString> SessionKeys::storedId() { return firstStored({"uid", "user_id"}); }

std::optional<QString> SessionKeys::shopId() { return firstStored({"user_id"}); }

std::optional<QString> SessionKeys::accountType() { return firstStored({"account_type"}); }

std::optional<QString> SessionKeys::actorName() { return firstStored({"actor_name"}); }

std::optional<QString> SessionKeys::shopEmail() { return firstStored({"shop_email"}); }

std::optional<QString> SessionKeys::shopName() { return firstStored({"shopName", "shop_name"}); }

std::optional<QString> SessionKeys::shopAddress() { return firstStored({"shopAddress", "shop_address"}); }

std::optional<QString> SessionKeys::shopContactNumber() {
  return firstStored({"shopContactNumber", "shop_contact_number", "shop_contact"});
}

std::optional<QString> SessionKeys::firstStored(std::initializer_list<const char*> keys) {
  const SettingsStore& store = SettingsStore::instance();
  for (const char* key : keys) {
    const std::optional<QString> value = store.getString(QString::fromLatin1(key));
    if (value && !value->isEmpty()) {
      return value;
    }
  }
  return std::nullopt;
}
