#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// The financial-audit figures of one stock category, each named after its JSON key.
// Money in minor units.
struct CategoryFinancialStats {
  QString categoryName;
  qint64 totalTypesCount = 0;  // distinct items
  qint64 totalPhysicalQty = 0;  // units on hand
  qint64 totalInvestmentCost = 0;  // stock value at cost
  qint64 totalExpectedRevenue = 0;  // stock value at selling price
  qint64 projectedProfit = 0;
  double profitMarginPercentage = 0;
  qint64 weightedAverageCost = 0;  // of one unit
  qint64 lowStockCount = 0;
  qint64 deadStockCount = 0;

  // The category from the audit's value under its key: a value that is not an object gives
  // every figure 0; a missing or null name gives `defaultName`.
  static CategoryFinancialStats fromJson(const nlohmann::ordered_json& value, const QString& defaultName);
};
