#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "services/http/api_error.h"
#include "services/stock/financial_audit.h"

class ApiService;

// The shop's financial audit ("/api/inventory/financial-audit").
class StockAnalyticsService {
 public:
  using AuditResult = Result<FinancialAudit, ApiError>;

  // The audit of the period from `startDate` to `endDate` ("yyyy-MM-dd"; empty for no
  // bound, both empty for the whole history). A cached copy of the same read is answered
  // as the audit; no shop in the session, a 404, a reply that is no object and the
  // offline acknowledgement (nothing cached) fail, so that nothing shows as real zeros.
  static QCoro::Task<AuditResult> fetchStockStats(ApiService& api, QString startDate = {}, QString endDate = {});
};
