#include "services/stock/stock_report_read.h"

#include <nlohmann/json.hpp>

#include "services/http/api_service.h"

QCoro::Task<Result<StockReportRead::Json, ApiError>> StockReportRead::object(ApiService& api, QString path,
                                                                             Json params) {
  QCoro::Task<ApiResult> reading = api.get(path, std::move(params));
  ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return result.error();
  }
  if (ApiService::isOfflineAck(result.value())) {
    co_return failure(path + QStringLiteral(": no answer and no copy kept"),
                      result.value().serverFailed ? ApiError::Kind::Other : ApiError::Kind::Connection);
  }
  if (!result.value().body.is_object()) {
    co_return failure(path + QStringLiteral(": the reply is not an object"));
  }
  co_return std::move(result.value().body);
}

ApiError StockReportRead::failure(QString message, ApiError::Kind kind) {
  ApiError error;
  error.kind = kind;
  error.message = std::move(message);
  return error;
}
