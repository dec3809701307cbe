#pragma once

#include <array>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "services/stock/category_financial_stats.h"

// The shop's financial audit: the stock at cost and at selling price per category, and the
// sales realised in a period. Each figure is named after its JSON key. Money in minor units.
struct FinancialAudit {
  qint64 totalInvestment = 0;
  qint64 projectedRevenue = 0;
  qint64 projectedProfit = 0;
  double overallMarginPercentage = 0;
  qint64 lowStockAlerts = 0;
  qint64 deadStockAlerts = 0;
  CategoryFinancialStats framesStats;
  CategoryFinancialStats lensesStats;
  CategoryFinancialStats contactLensesStats;
  CategoryFinancialStats productsStats;
  qint64 actualTotalRevenue = 0;
  qint64 actualTotalCOGS = 0;
  qint64 realizedNetProfit = 0;
  double realizedProfitMarginPct = 0;
  qint64 actualItemsSold = 0;
  // Whether every stock line sold in the period had a cost, so that the realised profit
  // is known.
  bool cogsRecorded = false;
  qint64 revenueBills = 0;
  QString topEarningProductName = QStringLiteral("-");
  qint64 topEarningProductRevenue = 0;
  QString mostSoldProductName = QStringLiteral("-");
  qint64 mostSoldProductQty = 0;

  // The four categories in the order frames, lenses, contact lenses, products.
  std::array<CategoryFinancialStats, 4> categoryBreakdown() const;

  // The audit from the backend's reply object, read by the audit's own rules: a real from
  // its text, an integer only from a text of whole digits (3.0 reads as 0).
  static FinancialAudit fromJson(const nlohmann::ordered_json& reply);
};
