#include "screens/customers/order/order_serials.h"

#include <algorithm>

#include "core/json_values.h"
#include "services/http/api_service.h"

namespace {

using Json = nlohmann::ordered_json;

// The member `key` of the answer as text; a whole number counts only when `numbers`.
std::optional<QString> textMember(const ApiResult& result, const char* key, bool numbers) {
  if (!result.ok()) {
    return std::nullopt;
  }
  const Json& value = json_values::member(result.value().body, key);
  if (numbers && value.is_number_integer()) {
    return QString::number(value.get<qint64>());
  }
  if (!value.is_string() || value.get<std::string>().empty()) {
    return std::nullopt;
  }
  return QString::fromStdString(value.get<std::string>());
}

}  // namespace

QCoro::Task<std::optional<QString>> OrderSerials::peek(ApiService& api, QString shopId) {
  // A remembered answer names a number that may have been handed out since.
  QCoro::Task<ApiResult> asking =
      api.getLive(QStringLiteral("/api/serial/peek"), Json{{"user_id", shopId.toStdString()}});
  const ApiResult result = co_await asking;
  co_return textMember(result, "nextSerial", false);
}

QCoro::Task<std::optional<QString>> OrderSerials::claim(ApiService& api, QString shopId) {
  // Never from the cache: an earlier claim's number belongs to an earlier order.
  QCoro::Task<ApiResult> asking =
      api.getLive(QStringLiteral("/api/serial/next"), Json{{"user_id", shopId.toStdString()}});
  const ApiResult result = co_await asking;
  co_return textMember(result, "serial", true);
}

QString OrderSerials::offline(const QDateTime& now) {
  static qint64 lastGiven = 0;
  lastGiven = std::max(now.toMSecsSinceEpoch(), lastGiven + 1);
  return QStringLiteral("OF-") + QString::number(lastGiven).mid(2);
}
