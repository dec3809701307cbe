/*
 * Posts a signed stock change for a lens and sorts the reply into one of three outcomes.
 * updateStock takes the shop id from the settings, then looks for a failed request, an offline
 * acknowledgement and the new quantity, in that order.
 */
#include "services/inventory/lens_service.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/server_message.h"

namespace {

using Json = nlohmann::ordered_json;

QString failedWith(const Json& data) {
  return QStringLiteral("Failed to update stock: ") + QString::fromStdString(data.dump());
}

}  // namespace

Json LensService::stockChangeBody(const QString& lensId, qint64 delta, const QString& userId) {
  return Json{{"lensId", lensId.toStdString()}, {"delta", delta}, {"user_id", userId.toStdString()}};
}

QCoro::Task<LensStockOutcome> LensService::updateStock(ApiService& api, LensModel lens, qint64 delta) {
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId) {
    co_return lens_stock::Failed{QStringLiteral("User ID not found")};
  }
  QCoro::Task<ApiResult> posting = api.post(kAdjustStockPath, stockChangeBody(lens.id, delta, *userId));
  const ApiResult result = co_await std::move(posting);
  if (!result.ok()) {
    co_return lens_stock::Failed{serverMessage(result.error())};
  }
  const ApiResponse& answer = result.value();
  // An offline acknowledgement also arrives as an ok result, so it is sorted out before the body
  // is read as the backend's answer. Reported as Failed, it would invite the user to repeat a
  // change that is already waiting.
  if (ApiService::isOfflineAck(answer)) {
    co_return lens_stock::Held{};
  }
  const Json& data = answer.body;
  // A 201, or a quantity such as 4.5, counts as failed, with the body's text as the reason.
  if (answer.status == 200 && data.is_object() && data.contains("newQty") && data["newQty"].is_number_integer()) {
    co_return lens_stock::Updated{data["newQty"].get<qint64>()};
  }
  co_return lens_stock::Failed{failedWith(data)};
}
