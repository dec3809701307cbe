/*
 * Gives this installation a terminal id and fetches its prefix from the backend, keeping both in
 * the settings store. The id is written before the request, so a failed registration is repeated
 * with the same id, and for the same shop and user with the same idempotency key.
 */
#include "services/sync/device_service.h"

#include <QCryptographicHash>

#include "core/json_values.h"
#include "core/new_uuid.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

QCoro::Task<std::optional<QString>> DeviceService::ensureDeviceRegistered(ApiService& api) {
  SettingsStore& store = SettingsStore::instance();
  const std::optional<QString> shop = store.get(keys::shopId);
  if (!shop) {
    co_return QStringLiteral("user_id not found. Please logout & then login again.");
  }
  std::optional<QString> deviceId = store.get(keys::deviceId);
  if (!deviceId) {
    deviceId = newUuid();
    store.set(keys::deviceId, *deviceId);
  }
  // A stored prefix ends the call without a request; the id above is still made if it was missing.
  if (store.get(keys::devicePrefix)) {
    co_return std::nullopt;
  }
  const nlohmann::ordered_json registration{{"user_id", shop->toStdString()}, {"device_id", deviceId->toStdString()}};
  QCoro::Task<ApiResult> posting =
      api.post(QStringLiteral("/api/device/register"), registration,
               registrationKey(*deviceId, *shop, store.get(keys::uid).value_or(QString())));
  const ApiResult result = co_await posting;
  if (!result.ok()) {
    co_return QStringLiteral("Terminal registration failed: ") + result.error().message;
  }
  const nlohmann::ordered_json& prefix = json_values::member(result.value().body, "prefix");
  if (!prefix.is_string()) {
    co_return QStringLiteral("Terminal registration gave no prefix");
  }
  store.set(keys::devicePrefix, QString::fromStdString(prefix.get<std::string>()));
  co_return std::nullopt;
}

QString DeviceService::registrationKey(const QString& deviceId, const QString& shop, const QString& user) {
  // The newline keeps the four parts apart, so that "ab", "c" and "a", "bc" hash differently. Of
  // the 64 hex digits the first 32 stay.
  const QByteArray digest = QCryptographicHash::hash(
      QStringList{QStringLiteral("terminal-registration"), deviceId, shop, user}.join(QChar(u'\n')).toUtf8(),
      QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toHex().left(32));
}
