/*
 * Asks the backend for one repair job or for the repair statistics, adding the current shop's id
 * to the query when there is one.
 */
#include "services/repairing/repairing_service.h"

#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/outbox/offline_queue.h"

namespace {

nlohmann::ordered_json shopQuery() {
  const std::optional<QString> shop = RepairingService::getUserId();
  // Without a shop the query is an empty object, so the request goes out with no "user_id".
  if (!shop) {
    return nlohmann::ordered_json::object();
  }
  return {{"user_id", shop->toStdString()}};
}

}  // namespace

std::optional<QString> RepairingService::getUserId() {
  return OfflineQueue::currentTenantId(SettingsStore::instance());
}

// The id is taken by value and so lives in the coroutine, but `api` is a reference and must
// outlive the task.
QCoro::Task<ApiResult> RepairingService::getRepairingById(QString id, ApiService& api) {
  QCoro::Task<ApiResult> asking = api.get(ApiUrl::item(QStringLiteral("/api/repairing"), id), shopQuery());
  co_return co_await asking;
}

QCoro::Task<ApiResult> RepairingService::getRepairingStats(ApiService& api) {
  QCoro::Task<ApiResult> asking = api.get(QStringLiteral("/api/repairing/stats"), shopQuery());
  co_return co_await asking;
}
