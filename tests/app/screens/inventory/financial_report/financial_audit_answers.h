/*
 * Builds the JSON audits that the report's tests parse directly or inject into the backend; the
 * second is a changed copy of the first, so an edit to recorded() reaches both.
 */
#pragma once

#include <nlohmann/json.hpp>

// Financial audits as the backend answers them, for the report's tests: a period whose
// every sold line had a cost, and the same period with one line without a cost.
namespace financial_audit_answers {

// The profit is worked out from retail and cost, while the margin is taken as given. The average
// cost is 0 unless units are above zero, which avoids a division by zero: Frames gives 9800 / 140
// = 70, the products with -2 units give 0.
inline nlohmann::ordered_json category(const char* name, int types, int units, double cost, double retail,
                                       double margin, int low, int dead) {
  return {{"categoryName", name},
          {"totalTypesCount", types},
          {"totalPhysicalQty", units},
          {"totalInvestmentCost", cost},
          {"totalExpectedRevenue", retail},
          {"projectedProfit", retail - cost},
          {"profitMarginPercentage", margin},
          {"weightedAverageCost", units > 0 ? cost / units : 0},
          {"lowStockCount", low},
          {"deadStockCount", dead}};
}

// The totals are literals and have to stay the sums of the four categories: 9800 + 6300 + 2400 -
// 249.5 = 18250.5 invested, and 2 + 1 low on stock = 3.
inline nlohmann::ordered_json recorded() {
  return {{"totalInvestment", 18250.5},
          {"projectedRevenue", 41200},
          {"projectedProfit", 22949.5},
          {"overallMarginPercentage", 55.7},
          {"lowStockAlerts", 3},
          {"deadStockAlerts", 1},
          {"framesStats", category("Frames", 12, 140, 9800, 24500, 60, 2, 1)},
          {"lensesStats", category("Lenses", 30, 420, 6300, 12600, 50, 1, 0)},
          {"contactLensesStats", category("Contact Lenses", 5, 60, 2400, 4800, 50, 0, 0)},
          {"productsStats", category("Accessories & Products", 4, -2, -249.5, -700, -180.4, 0, 0)},
          {"actualTotalRevenue", 4200.5},
          {"actualTotalCOGS", 1800},
          {"realizedNetProfit", 2400.5},
          {"realizedProfitMarginPct", 57.16},
          {"actualItemsSold", 14},
          {"cogsRecorded", true},
          {"revenueBills", 12},
          {"topEarningProductName", "Aviator"},
          {"topEarningProductRevenue", 1200},
          {"mostSoldProductName", "Drops"},
          {"mostSoldProductQty", 6}};
}

inline nlohmann::ordered_json withoutCogs() {
  nlohmann::ordered_json audit = recorded();
  audit["cogsRecorded"] = false;
  // Null rather than 0, because a profit of zero would be a real figure; the report shows a dash
  // for these two.
  audit["realizedNetProfit"] = nullptr;
  audit["realizedProfitMarginPct"] = nullptr;
  audit["actualTotalCOGS"] = 1500;
  // With no bills the revenue card falls back to its general caption, and with both alert counts
  // at 0 the stock notice is left out.
  audit["revenueBills"] = 0;
  audit["lowStockAlerts"] = 0;
  audit["deadStockAlerts"] = 0;
  return audit;
}

}  // namespace financial_audit_answers
