#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "services/http/api_error.h"
#include "services/stock/stock_performance.h"

class ApiService;
struct ApiResponse;

// One read of a stock report through the REST client: the reply object, live or the copy
// kept of an earlier reply. What the backend did not deliver fails rather than reading as
// a report of zeros: an error, the offline acknowledgement (nothing kept) and a reply that
// is not an object.
class StockReportRead {
 public:
  using Json = nlohmann::ordered_json;

  static QCoro::Task<Result<Json, ApiError>> object(ApiService& api, QString path, Json params);
  // A performance report, read straight from the answer's text into its records (a year
  // holds tens of thousands of rows); fails as `object` does.
  static QCoro::Task<Result<StockPerformance, ApiError>> performance(ApiService& api, QString path, Json params);
  // A failure that no answer of the backend carries.
  static ApiError failure(QString message, ApiError::Kind kind = ApiError::Kind::Other);

 private:
  // Why an answer holds no report; nothing when it holds one.
  static std::optional<ApiError> refusal(const QString& path, const ApiResponse& response, bool offline, bool object);
};
