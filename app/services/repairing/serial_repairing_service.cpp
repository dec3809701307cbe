/*
 * Asks the backend for a shop's repair serial, either to show the next one or to use it up. Both
 * calls take the shop id from the settings store, send it as the user_id query of a live request
 * and pass the answer through serialOf, which turns a failure, a status other than 200 or a
 * nextSerial that is not text into nothing. With no shop id stored, no request is sent.
 */
#include "services/repairing/serial_repairing_service.h"

#include <QDebug>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"

namespace {

using Json = nlohmann::ordered_json;

// The serial of a 200 answer; nothing for any other answer or a failure, which is logged
// after `errorLine`.
std::optional<QString> serialOf(const ApiResult& result, const char* errorLine) {
  if (!result.ok()) {
    qWarning().noquote() << errorLine << result.error().message;
    return std::nullopt;
  }
  // An answer with another status is dropped without a log line; only a failed result is logged.
  if (result.value().status != 200) {
    return std::nullopt;
  }
  const Json& serial = json_values::member(result.value().body, "nextSerial");
  // A number is not converted: {"nextSerial": "12"} gives 12, while {"nextSerial": 12} gives
  // nothing.
  if (!serial.is_string()) {
    return std::nullopt;
  }
  return QString::fromStdString(serial.get<std::string>());
}

Json shopQuery(const QString& shop) { return Json{{"user_id", shop.toStdString()}}; }

}  // namespace

QCoro::Task<std::optional<QString>> SerialRepairingService::peekSerial(ApiService& api) {
  const std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  if (!shop) {
    co_return std::nullopt;
  }
  // A remembered answer names a number that may have been handed out since.
  QCoro::Task<ApiResult> asking = api.getLive(QStringLiteral("/api/serial-repairing/peek"), shopQuery(*shop));
  const ApiResult result = co_await asking;
  co_return serialOf(result, "Repairing serial peek error:");
}

QCoro::Task<std::optional<QString>> SerialRepairingService::getNextSerial(ApiService& api) {
  const std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  if (!shop) {
    co_return std::nullopt;
  }
  QCoro::Task<ApiResult> asking = api.getLive(QStringLiteral("/api/serial-repairing/next"), shopQuery(*shop));
  const ApiResult result = co_await asking;
  std::optional<QString> serial = serialOf(result, "Repairing serial next error:");
  if (serial) {
    qInfo().noquote() << "Repairing next serial (incremented):" << *serial;
  }
  co_return serial;
}
