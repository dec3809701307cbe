/*
 * Posts one signed stock change of a frame and sorts the answer into an outcome. Control runs from
 * the network check to the request, then through the outbox acknowledgement and the refusal test
 * to the stock the backend reports. An expected stock is worked out first, and an outcome carries
 * it unless the backend names a new quantity.
 */
#include "screens/inventory/frames/model/frame_stock_request.h"

#include <QDebug>

#include "core/json_values.h"

#include "services/http/server_message.h"
#include "screens/inventory/frames/model/stock_change.h"
#include "services/http/api_service.h"
#include "services/http/connectivity_check.h"

namespace {

// Why an answer that came back is not taken as done, or nothing when it is.
std::optional<QString> refusalOf(const ApiResponse& answer, FrameStockRequest::Path path) {
  if (path == FrameStockRequest::Path::List) {
    if (answer.status != 200 || answer.body.is_null()) {
      return QStringLiteral("Server returned invalid response");
    }
    return std::nullopt;
  }
  if (answer.status == 200 || answer.status == 204) {
    return std::nullopt;
  }
  // The type is checked first because get<std::string>() throws on a value that is not a string.
  if (answer.body.is_object() && answer.body.contains("message") && answer.body["message"].is_string()) {
    return QString::fromStdString(answer.body["message"].get<std::string>());
  }
  return QStringLiteral("Failed to update stock on server");
}

}  // namespace

QString FrameStockRequest::path() {
  return QStringLiteral("/api/inventory/frames/adjust-stock");
}

nlohmann::ordered_json FrameStockRequest::body(const QString& frameId, qint64 delta) {
  return {{"frameId", frameId.toStdString()}, {"delta", delta}};
}

QCoro::Task<FrameStockRequest::Outcome> FrameStockRequest::send(
    ApiService& api, std::shared_ptr<plugins::NetworkConnectivity> connectivity, FrameModel frame, qint64 delta,
    Path path) {
  // Only this expectation is clamped: stock 2 with delta -5 expects 0, while the request still
  // carries -5.
  const qint64 expected = StockChange::clamped(frame.stock_quantity, delta);
  if (!hasNetwork(connectivity.get())) {
    co_return Outcome{.kind = Outcome::Kind::NoInternet, .quantity = expected};
  }
  QCoro::Task<ApiResult> posting = api.post(FrameStockRequest::path(), body(frame.id, delta));
  const ApiResult result = co_await std::move(posting);
  // Must come before refusalOf, which would judge the acknowledgement as if the backend had
  // answered.
  if (result.ok() && ApiService::isOfflineAck(result.value())) {
    co_return Outcome{.kind = Outcome::Kind::Kept, .quantity = expected};
  }
  std::optional<QString> failure =
      result.ok() ? refusalOf(result.value(), path) : std::optional(serverMessage(result.error()));
  if (failure) {
    qDebug().noquote() << QStringLiteral("⚠️ Stock update API failed: ") + *failure;
    co_return Outcome{.kind = Outcome::Kind::Failed, .quantity = expected, .error = *failure};
  }
  const std::optional<qint64> held =
      json_values::strictWholeNumber(json_values::member(result.value().body, "newQty"));
  co_return Outcome{.kind = Outcome::Kind::Updated, .quantity = held.value_or(expected)};
}
