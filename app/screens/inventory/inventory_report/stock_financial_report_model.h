#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "screens/inventory/inventory_report/stock_financial_period.h"
#include "services/stock/stock_analytics_service.h"

class ApiService;

// The stock financial report's state without its widgets: the period and its dates, and
// the audit fetched for them. Every refresh starts a new fetch; only the newest one's
// answer changes what is shown, and a failed one leaves the last audit in place with the
// failure flag set.
class StockFinancialReportModel final : public QObject {
  Q_OBJECT

 public:
  using AuditResult = StockAnalyticsService::AuditResult;

  // One fetch and its answer, kept by whoever waits for it (the PDF export) also once a
  // newer fetch has replaced it.
  class Load {
   public:
    // Runs `then` with the answer: at once when it is there, else when it comes.
    void whenSettled(std::function<void(const AuditResult&)> then);
    void settle(AuditResult result);

   private:
    std::optional<AuditResult> result_;
    std::vector<std::function<void(const AuditResult&)>> waiting_;
  };

  StockFinancialReportModel(ApiService& api, StockFinancialPeriod::Clock clock, QObject* parent = nullptr);

  const QString& period() const { return period_; }
  // "yyyy-MM-dd", empty for none.
  const QString& start() const { return start_; }
  const QString& end() const { return end_; }
  QDateTime now() const { return clock_(); }

  bool isLoading() const { return loading_; }
  // Whether the newest fetch failed.
  bool hasFailed() const { return failed_; }
  // The last audit fetched; none before the first one arrived.
  const std::optional<FinancialAudit>& audit() const { return audit_; }
  // The newest fetch, settled or not.
  std::shared_ptr<Load> current() const { return current_; }

  // Fetches the audit of the current period anew.
  void _refreshReport();
  // Takes a period and refreshes. "Last 7 Days", "Last 30 Days" and "This Month" compute
  // their dates from the clock; "Custom Range" takes `custom`; any other value has none.
  void _handlePeriodChange(const QString& value, const StockFinancialPeriod::Range& custom = {});

 signals:
  void changed();

 private:
  void take(const std::shared_ptr<Load>& load, const AuditResult& result);

  ApiService& api_;
  StockFinancialPeriod::Clock clock_;
  QString period_ = StockFinancialPeriod::kAllTime;
  QString start_;
  QString end_;
  bool loading_ = false;
  bool failed_ = false;
  std::optional<FinancialAudit> audit_;
  std::shared_ptr<Load> current_;
};
