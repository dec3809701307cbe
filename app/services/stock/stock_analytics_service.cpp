/*
 * Fetches the financial audit of the signed-in shop. The shop id comes from the session, the
 * period bounds become request parameters, and StockReportRead makes the request. Failures are
 * logged and returned as errors before any parsing, because FinancialAudit::fromJson() would turn
 * absent figures into zeros.
 */
#include "services/stock/stock_analytics_service.h"

#include <nlohmann/json.hpp>

#include "core/log_line.h"
#include "services/session/session_keys.h"
#include "services/stock/stock_report_read.h"

namespace {

// For the log line only; the request leaves an empty date out.
QString orNull(const QString& date) { return date.isEmpty() ? QStringLiteral("null") : date; }

}  // namespace

// The dates are taken by value and so live in the coroutine, but `api` is a reference and must
// outlive the task.
QCoro::Task<StockAnalyticsService::AuditResult> StockAnalyticsService::fetchStockStats(ApiService& api,
                                                                                       QString startDate,
                                                                                       QString endDate) {
  const std::optional<QString> shopId = SessionKeys::shopId();
  if (!shopId) {
    const QString reason = QStringLiteral("User ID not found in session");
    logLine(QStringLiteral("❌ Stock Analytics Audit Error: ") + reason);
    co_return StockReportRead::failure(reason);
  }
  logLine(QStringLiteral("🔍 [StockAnalyticsService] Fetching server SQL aggregation for user_id: ") + *shopId +
      QStringLiteral(" (period: ") + orNull(startDate) + QStringLiteral(" -> ") + orNull(endDate) +
      QStringLiteral(")"));
  nlohmann::ordered_json params{{"user_id", shopId->toStdString()}};
  // An unset bound sends no key: with only a start date of "2024-01-01", the parameters are
  // user_id and start_date.
  if (!startDate.isEmpty()) {
    params["start_date"] = startDate.toStdString();
  }
  if (!endDate.isEmpty()) {
    params["end_date"] = endDate.toStdString();
  }
  QCoro::Task<Result<nlohmann::ordered_json, ApiError>> reading =
      StockReportRead::object(api, QStringLiteral("/api/inventory/financial-audit"), std::move(params));
  const Result<nlohmann::ordered_json, ApiError> reply = co_await reading;
  if (!reply.ok()) {
    logLine(QStringLiteral("❌ Stock Analytics Audit Error: ") + reply.error().message);
    // The error is passed on unchanged, so the caller sees what the read reported.
    co_return reply.error();
  }
  co_return FinancialAudit::fromJson(reply.value());
}
