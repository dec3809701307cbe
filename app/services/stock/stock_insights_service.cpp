/*
 * Delivers two shop reports, each by a request to a newer path and, when that answers 404, by a
 * second request to an older source. The older reply is converted into the same record type and
 * marked basic, so callers handle one type either way. Both fetches first take the shop id from
 * the session and end there, with no request sent, when it is missing. Any other error of the
 * first request goes back to the caller unchanged, as does an error of the second.
 */
#include "services/stock/stock_insights_service.h"

#include <nlohmann/json.hpp>

#include "core/log_line.h"
#include "services/session/session_keys.h"
#include "services/stock/stock_analytics_service.h"
#include "services/stock/stock_readers.h"
#include "services/stock/stock_report_read.h"

namespace {

using Json = nlohmann::ordered_json;


// The older report's ISO-8601 text of a local time: milliseconds, no zone.
std::string oldReportTime(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")).toStdString();
}

// Maps an older label to the category keys that _insightsFromAudit also uses. Case is ignored:
// "Contact Lenses" gives "contact_lenses", while an empty or unlisted label such as "Cases" gives
// "products".
QString categoryOfOld(const QString& label) {
  const QString lowered = label.toLower();
  if (lowered == QStringLiteral("frames") || lowered == QStringLiteral("lenses")) {
    return lowered;
  }
  return lowered == QStringLiteral("contact lenses") ? QStringLiteral("contact_lenses") : QStringLiteral("products");
}

// Carries one category's audit figures over field by field. The quantity becomes a double because
// units may hold fractions in the newer report, and outOfStock is a fixed 0 here, not a count.
StockValuation valuationOf(const CategoryFinancialStats& stats) {
  return StockValuation{.skus = stats.totalTypesCount,
                        .units = static_cast<double>(stats.totalPhysicalQty),
                        .cost = stats.totalInvestmentCost,
                        .retail = stats.totalExpectedRevenue,
                        .profit = stats.projectedProfit,
                        .marginPct = stats.profitMarginPercentage,
                        .avgUnitCost = stats.weightedAverageCost,
                        .lowStock = stats.lowStockCount,
                        .outOfStock = 0};
}

}  // namespace

Result<QString, ApiError> StockInsightsService::_userId() {
  if (std::optional<QString> shopId = SessionKeys::shopId()) {
    return *shopId;
  }
  return StockReportRead::failure(QStringLiteral("user_id missing"));
}

bool StockInsightsService::_missingEndpoint(const ApiError& error) {
  // The kind is tested as well as the status, so a lost connection, a failure made by
  // StockReportRead or a status of 500 does not start the fallback.
  return error.kind == ApiError::Kind::Http && error.status == 404;
}

QString StockInsightsService::ymd(const QDate& date) {
  // Each arg call fills the lowest-numbered marker left, so year, month and day must be passed in
  // this order. Month and day are zero-padded to two digits.
  return QStringLiteral("%1-%2-%3")
      .arg(date.year())
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<StockInsightsService::InsightsResult> StockInsightsService::fetchInsights(ApiService& api, Clock now) {
  const Result<QString, ApiError> shopId = _userId();
  if (!shopId.ok()) {
    co_return shopId.error();
  }
  QCoro::Task<Result<Json, ApiError>> reading = StockReportRead::object(
      api, QStringLiteral("/api/inventory/stock-insights"), Json{{"user_id", shopId.value().toStdString()}});
  const Result<Json, ApiError> reply = co_await reading;
  if (reply.ok()) {
    co_return StockInsights::fromJson(reply.value());
  }
  // Falling back on any failure would replace the full report with a basic one after a mere
  // connection loss, so only a missing path goes on from here.
  if (!_missingEndpoint(reply.error())) {
    co_return reply.error();
  }
  logLine(QStringLiteral("stock-insights not on this server yet, using the financial audit"));
  QCoro::Task<StockAnalyticsService::AuditResult> auditing = StockAnalyticsService::fetchStockStats(api);
  const StockAnalyticsService::AuditResult audit = co_await auditing;
  if (!audit.ok()) {
    co_return audit.error();
  }
  // The clock is called only now, after the audit has arrived, so the snapshot carries the time it
  // was built rather than the time it was asked for.
  co_return _insightsFromAudit(audit.value(), now());
}

StockInsights StockInsightsService::_insightsFromAudit(const FinancialAudit& audit, const QDateTime& now) {
  StockInsights insights;
  // These keys pair with the audit's breakdown by position alone. A change of order on one side
  // would file figures under the wrong category without any error.
  const QString keys[] = {QStringLiteral("frames"), QStringLiteral("lenses"), QStringLiteral("contact_lenses"),
                          QStringLiteral("products")};
  const std::array<CategoryFinancialStats, 4> breakdown = audit.categoryBreakdown();
  for (std::size_t index = 0; index < breakdown.size(); ++index) {
    const StockValuation valuation = valuationOf(breakdown[index]);
    // Only skus and units are summed over the categories; the remaining totals are taken from the
    // audit's own overall figures below.
    insights.totals.skus += valuation.skus;
    insights.totals.units += valuation.units;
    insights.categories.append(keys[index], valuation);
  }
  insights.totals.cost = audit.totalInvestment;
  insights.totals.retail = audit.projectedRevenue;
  insights.totals.profit = audit.projectedProfit;
  insights.totals.marginPct = audit.overallMarginPercentage;
  insights.totals.lowStock = audit.lowStockAlerts;
  // The audit gives just the number of alerts, so the list keeps its count while no items are
  // added to it.
  insights.lowStock.count = audit.lowStockAlerts;
  insights.generatedAt = now;
  insights.basic = true;
  return insights;
}

QCoro::Task<StockInsightsService::PerformanceResult> StockInsightsService::fetchPerformance(
    ApiService& api, std::optional<QDateTime> from, std::optional<QDateTime> to) {
  const Result<QString, ApiError> shopId = _userId();
  if (!shopId.ok()) {
    co_return shopId.error();
  }
  Json params{{"user_id", shopId.value().toStdString()}};
  // Copied before the dates go in, because the two paths take them in different forms. For a local
  // start of 2025-03-07 08:30 the newer path gets "2025-03-07" and the older one
  // "2025-03-07T08:30:00.000".
  Json oldParams = params;
  if (from) {
    params["from"] = ymd(from->date()).toStdString();
    oldParams["from"] = oldReportTime(*from);
  }
  if (to) {
    params["to"] = ymd(to->date()).toStdString();
    oldParams["to"] = oldReportTime(*to);
  }
  QCoro::Task<PerformanceResult> reading =
      StockReportRead::performance(api, QStringLiteral("/api/inventory/stock-performance"), std::move(params));
  PerformanceResult reply = co_await reading;
  if (reply.ok()) {
    co_return std::move(reply.value());
  }
  if (!_missingEndpoint(reply.error())) {
    co_return reply.error();
  }
  logLine(QStringLiteral("stock-performance not on this server yet, using the old report"));
  QCoro::Task<Result<Json, ApiError>> readingOld =
      StockReportRead::object(api, QStringLiteral("/api/inventory/product-performance"), std::move(oldParams));
  const Result<Json, ApiError> oldReply = co_await readingOld;
  if (!oldReply.ok()) {
    co_return oldReply.error();
  }
  co_return _performanceFromOld(oldReply.value());
}

StockPerformance StockInsightsService::_performanceFromOld(const Json& reply) {
  using R = StockReaders;
  StockPerformance performance;
  performance.basic = true;
  // Elements of "stats" that are not objects are dropped by the reader, so they count neither in
  // the rows nor in the totals.
  for (const Json& entry : R::_l(R::at(reply, "stats"))) {
    // A missing category reads as empty text and so ends up under "products". Cost, profit,
    // margin, stock and last sale stay empty rather than 0, which keeps "not known" apart from a
    // real zero.
    PerfRow row{.category = categoryOfOld(R::text(R::at(entry, "category"), QString())),
                .name = R::text(R::at(entry, "productName"), QStringLiteral("-")),
                .linked = false,
                .units = R::_d(R::at(entry, "unitsSold")),
                .value = R::money(R::at(entry, "totalRevenue")),
                .cost = std::nullopt,
                .profit = std::nullopt,
                .marginPct = std::nullopt,
                .inStock = std::nullopt,
                .lastSold = std::nullopt};
    performance.totals.units += row.units;
    // The value was set from money() just above, so reading it without a check is sound here. Both
    // sums must come before the row is moved into the list.
    performance.totals.value += *row.value;
    performance.rows.push_back(std::move(row));
  }
  performance.totals.items = static_cast<qint64>(performance.rows.size());
  return performance;
}
