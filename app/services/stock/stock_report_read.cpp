/*
 * Sends one report request and turns whatever holds no report into an error. Both reads pass REST
 * client errors through unchanged and then ask refusal() about the rest. One hands back the
 * decoded body, the other the records its reader filled while the text was scanned.
 */
#include "services/stock/stock_report_read.h"

#include <nlohmann/json.hpp>

#include "services/http/api_service.h"
#include "services/stock/stock_performance_reader.h"

QCoro::Task<Result<StockReportRead::Json, ApiError>> StockReportRead::object(ApiService& api, QString path,
                                                                             Json params) {
  QCoro::Task<ApiResult> reading = api.get(path, std::move(params));
  ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return result.error();
  }
  ApiResponse& response = result.value();
  if (std::optional<ApiError> refused =
          refusal(path, response, ApiService::isOfflineAck(response), response.body.is_object())) {
    co_return *refused;
  }
  co_return std::move(response.body);
}

QCoro::Task<Result<StockPerformance, ApiError>> StockReportRead::performance(ApiService& api, QString path,
                                                                            Json params) {
  StockPerformanceReader reader;
  // An answer with no text to read reads as one that is no object.
  JsonTextKind found = JsonTextKind::Null;
  // The callback holds references to reader and found, which live in this coroutine until the
  // awaited request is over.
  ApiService::TextReader read = [&reader, &found](QByteArrayView json) { return found = reader.read(json); };
  QCoro::Task<ApiResult> reading = api.getText(path, std::move(params), std::move(read));
  const ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return result.error();
  }
  // The acknowledgement can show in the response or in the text just read, so either is enough.
  const bool offline = ApiService::isOfflineAck(result.value()) || reader.saidOffline();
  if (std::optional<ApiError> refused = refusal(path, result.value(), offline, found == JsonTextKind::Object)) {
    co_return *refused;
  }
  // Reached only for an object, as take() requires.
  co_return reader.take();
}

std::optional<ApiError> StockReportRead::refusal(const QString& path, const ApiResponse& response, bool offline,
                                                 bool object) {
  // Tested first because an acknowledgement may itself be an object and would otherwise pass as a
  // report.
  if (offline) {
    return failure(path + QStringLiteral(": no answer and no copy kept"),
                   response.serverFailed ? ApiError::Kind::Other : ApiError::Kind::Connection);
  }
  if (!object) {
    return failure(path + QStringLiteral(": the reply is not an object"));
  }
  return std::nullopt;
}

// Callers here pass Other or Connection, so _missingEndpoint does not take such an error for a
// missing path.
ApiError StockReportRead::failure(QString message, ApiError::Kind kind) {
  ApiError error;
  error.kind = kind;
  error.message = std::move(message);
  return error;
}
