/*
 * Holds the report's period, its two date strings and the audit fetched for them. Choosing a
 * period rewrites the dates and starts a refresh; each refresh makes a new Load, marks it as the
 * current one and emits changed() before the answer is there. The answer settles its own Load in
 * any case, but updates the shown state only if that Load is still current.
 */
#include "screens/inventory/inventory_report/stock_financial_report_model.h"

#include <utility>

#include <qcoro/qcorotask.h>

void StockFinancialReportModel::Load::whenSettled(std::function<void(const AuditResult&)> then) {
  if (result_) {
    then(*result_);
    return;
  }
  waiting_.push_back(std::move(then));
}

// The answer is stored before the waiting callbacks run, and the list is emptied first, so a
// callback that calls whenSettled() again is answered at once.
void StockFinancialReportModel::Load::settle(AuditResult result) {
  result_ = std::move(result);
  for (const auto& then : std::exchange(waiting_, {})) {
    then(*result_);
  }
}

StockFinancialReportModel::StockFinancialReportModel(ApiService& api, StockFinancialPeriod::Clock clock,
                                                     QObject* parent)
    : QObject(parent), api_(api), clock_(std::move(clock)) {}

void StockFinancialReportModel::_refreshReport() {
  auto load = std::make_shared<Load>();
  current_ = load;
  loading_ = true;
  emit changed();
  QCoro::Task<AuditResult> fetching = StockAnalyticsService::fetchStockStats(api_, start_, end_);
  // The lambda holds the Load by shared pointer, which keeps it alive until its answer comes, even
  // after current_ has moved on.
  QCoro::connect(std::move(fetching), this, [this, load](const AuditResult& result) { take(load, result); });
}

void StockFinancialReportModel::take(const std::shared_ptr<Load>& load, const AuditResult& result) {
  // A replaced fetch still answers whoever waits for it, but changes nothing shown.
  if (load == current_) {
    loading_ = false;
    failed_ = !result;
    // A failed fetch leaves no figures: those of another period must not stand under
    // this one's title.
    audit_ = result ? std::optional(result.value()) : std::nullopt;
    emit changed();
  }
  load->settle(result);
}

void StockFinancialReportModel::_handlePeriodChange(const QString& value, const StockFinancialPeriod::Range& custom) {
  if (value.isEmpty()) {
    return;
  }
  const StockFinancialPeriod::Range range =
      value == StockFinancialPeriod::kCustomRange ? custom : StockFinancialPeriod::rangeOf(value, clock_());
  period_ = value;
  start_ = StockFinancialPeriod::ymd(range.start);
  end_ = StockFinancialPeriod::ymd(range.end);
  _refreshReport();
}
