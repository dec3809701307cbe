#pragma once

#include "answer.h"
#include "financial_audit_report.h"
#include "route_call.h"
#include "sold_lines.h"
#include "stock_insights_report.h"
#include "stock_items.h"
#include "stock_performance_report.h"

namespace shop_backend {

class OrderFigures;

// The stock reports of the caller's shop, computed from its stock items and its counter
// sales' lines (SoldLines) and prescription orders; a "user_id" of another shop is 403,
// a date that does not read as one 400 (see ReportPeriod):
//   GET /api/inventory/stock-insights        the stock snapshot (StockInsightsReport)
//   GET /api/inventory/stock-performance?from=&to=   the sales of the stock items over
//       the days given, both included, or the whole history (StockPerformanceReport)
//   GET /api/inventory/product-performance?from=&to= the older report of the same sales:
//       {"stats": [{"category" (the category's name), "productName", "unitsSold",
//       "totalRevenue"}]}; "to" counts the whole of its day
//   GET /api/inventory/financial-audit?start_date=&end_date=  (FinancialAuditReport)
// A line's cost is the one its sale kept when it was stored (SaleLineCosts), so a later
// change of a price leaves a past period as it was.
class StockReportRoutes {
public:
    StockReportRoutes(OrderFigures& orders, const StockItems& items, const SoldLines& lines);

    [[nodiscard]] Answer insights(const RouteCall& call) const;
    [[nodiscard]] Answer performance(const RouteCall& call) const;
    [[nodiscard]] Answer productPerformance(const RouteCall& call) const;
    [[nodiscard]] Answer financialAudit(const RouteCall& call) const;

private:
    const StockItems& items_;
    const SoldLines& lines_;
    StockPerformanceReport performance_;
    StockInsightsReport insights_;
    FinancialAuditReport audit_;
};

} // namespace shop_backend
