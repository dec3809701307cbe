/*
 * Builds one stock category's audit figures from its JSON value, passing each member through
 * AuditReaders. The figures are taken as sent and none is worked out from another, so the profit
 * need not equal revenue less cost.
 */
#include "services/stock/category_financial_stats.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "services/stock/audit_readers.h"

CategoryFinancialStats CategoryFinancialStats::fromJson(const nlohmann::ordered_json& value,
                                                        const QString& defaultName) {
  // Without an object there are no members to look up, so the category keeps its name and the
  // zeros of the field defaults.
  if (!value.is_object()) {
    return CategoryFinancialStats{.categoryName = defaultName};
  }
  const auto at = [&value](const char* key) -> const nlohmann::ordered_json& { return json_values::member(value, key); };
  using R = AuditReaders;
  // The reader chosen matters: a 3.0 sent for totalTypesCount reads as 0, while the same 3.0 for
  // profitMarginPercentage reads as 3.
  return CategoryFinancialStats{.categoryName = R::text(at("categoryName"), defaultName),
                                .totalTypesCount = R::integer(at("totalTypesCount")),
                                .totalPhysicalQty = R::integer(at("totalPhysicalQty")),
                                .totalInvestmentCost = R::money(at("totalInvestmentCost")),
                                .totalExpectedRevenue = R::money(at("totalExpectedRevenue")),
                                .projectedProfit = R::money(at("projectedProfit")),
                                .profitMarginPercentage = R::real(at("profitMarginPercentage")),
                                .weightedAverageCost = R::money(at("weightedAverageCost")),
                                .lowStockCount = R::integer(at("lowStockCount")),
                                .deadStockCount = R::integer(at("deadStockCount"))};
}
