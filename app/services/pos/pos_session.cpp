#include "services/pos/pos_session.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/sync/device_service.h"

namespace {

std::optional<QString> stored(const SettingsKey<QString>& key) { return SettingsStore::instance().get(key); }

QString trimmedOrEmpty(const SettingsKey<QString>& key) { return stored(key).value_or(QString()).trimmed(); }

}  // namespace

const SettingsKey<QString>& PosSession::counterNameKey() {
  static const SettingsKey<QString> key{QStringLiteral("counter_name")};
  return key;
}

QString PosSession::displayName() {
  for (const SettingsKey<QString>* key : {&keys::actorName, &keys::shopEmail}) {
    if (const QString value = trimmedOrEmpty(*key); !value.isEmpty()) {
      return value;
    }
  }
  return stored(keys::uid).value_or(QString());
}

QCoro::Task<std::optional<PosSession>> PosSession::load(ApiService& api) {
  const std::optional<QString> userId = stored(keys::shopId);
  const std::optional<QString> actorId = stored(keys::uid) ? stored(keys::uid) : userId;
  if (userId && !stored(keys::deviceId)) {
    QCoro::Task<std::optional<QString>> registering = DeviceService::ensureDeviceRegistered(api);
    co_await std::move(registering);  // a failure leaves what it could store
  }
  const std::optional<QString> terminalId = stored(keys::deviceId);
  if (!userId || !actorId || !terminalId) {
    co_return std::nullopt;
  }
  const QString counter = trimmedOrEmpty(counterNameKey());
  co_return PosSession{.userId = *userId,
                       .actorId = *actorId,
                       .actorName = displayName(),
                       .accountType = stored(keys::accountType).value_or(QStringLiteral("owner")).toLower(),
                       .terminalId = *terminalId,
                       .counterName = counter.isEmpty() ? std::nullopt : std::optional(counter)};
}
