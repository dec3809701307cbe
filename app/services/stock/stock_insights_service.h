#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "services/http/api_error.h"
#include "services/stock/financial_audit.h"
#include "services/stock/stock_insights.h"
#include "services/stock/stock_performance.h"

class ApiService;

// The shop's stock reports: the whole-shop snapshot ("/api/inventory/stock-insights") and
// the sales performance of a period ("/api/inventory/stock-performance"), each falling
// back on an older path of the backend when the newer one answers 404, and then marked
// basic. A cached copy of a read is answered as the report; the offline acknowledgement
// (nothing cached) fails, so that a screen keeps what it showed.
class StockInsightsService {
 public:
  using Clock = std::function<QDateTime()>;
  using InsightsResult = Result<StockInsights, ApiError>;
  using PerformanceResult = Result<StockPerformance, ApiError>;

  // The shop id of the session; fails with "user_id missing" when it has none.
  static Result<QString, ApiError> _userId();

  // The snapshot; on an older backend a basic one built from the financial audit, dated
  // by `now`.
  static QCoro::Task<InsightsResult> fetchInsights(ApiService& api, Clock now = &QDateTime::currentDateTime);

  // The sales of the calendar days from `from` to `to`, both included; nothing on either
  // side leaves the period open there.
  static QCoro::Task<PerformanceResult> fetchPerformance(ApiService& api, std::optional<QDateTime> from,
                                                         std::optional<QDateTime> to);

  // "2025-03-07"; the year is not padded ("987-01-05").
  static QString ymd(const QDate& date);

  // A basic snapshot from the financial audit of an older backend.
  static StockInsights _insightsFromAudit(const FinancialAudit& audit, const QDateTime& now);
  // A basic performance from the older product report's reply.
  static StockPerformance _performanceFromOld(const nlohmann::ordered_json& reply);
  // Whether a read failed because the backend has no such path.
  static bool _missingEndpoint(const ApiError& error);
};
