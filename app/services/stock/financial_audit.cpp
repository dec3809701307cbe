/*
 * Turns the backend's audit reply into a FinancialAudit. Top-level figures go through
 * AuditReaders, and the four category objects through CategoryFinancialStats with a fallback name
 * each. A figure that is absent or unreadable ends up as 0, so the cogsRecorded flag is what tells
 * an unknown realised profit from a real zero.
 */
#include "services/stock/financial_audit.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "services/stock/audit_readers.h"

// Returns copies, so changing the array leaves the audit as it was.
std::array<CategoryFinancialStats, 4> FinancialAudit::categoryBreakdown() const {
  return {framesStats, lensesStats, contactLensesStats, productsStats};
}

FinancialAudit FinancialAudit::fromJson(const nlohmann::ordered_json& reply) {
  const auto at = [&reply](const char* key) -> const nlohmann::ordered_json& { return json_values::member(reply, key); };
  using R = AuditReaders;
  // Only a boolean false counts as the backend saying no; an absent flag or one of another type
  // does not. A reply with realizedNetProfit 500 and no flag gives true, the same reply with the
  // flag false gives false, and a null profit gives false whatever the flag says.
  const nlohmann::ordered_json& recorded = at("cogsRecorded");
  // The profit is known only while the backend says so and sends one.
  const bool cogsRecorded = !(recorded.is_boolean() && !recorded.get<bool>()) && !at("realizedNetProfit").is_null();
  const QString dash = QStringLiteral("-");
  // Designated initialisers must follow the order in which the struct declares its fields.
  return FinancialAudit{
      .totalInvestment = R::money(at("totalInvestment")),
      .projectedRevenue = R::money(at("projectedRevenue")),
      .projectedProfit = R::money(at("projectedProfit")),
      .overallMarginPercentage = R::real(at("overallMarginPercentage")),
      .lowStockAlerts = R::integer(at("lowStockAlerts")),
      .deadStockAlerts = R::integer(at("deadStockAlerts")),
      .framesStats = CategoryFinancialStats::fromJson(at("framesStats"), QStringLiteral("Frames")),
      .lensesStats = CategoryFinancialStats::fromJson(at("lensesStats"), QStringLiteral("Lenses")),
      .contactLensesStats = CategoryFinancialStats::fromJson(at("contactLensesStats"), QStringLiteral("Contact Lenses")),
      .productsStats = CategoryFinancialStats::fromJson(at("productsStats"), QStringLiteral("Accessories & Products")),
      .actualTotalRevenue = R::money(at("actualTotalRevenue")),
      .actualTotalCOGS = R::money(at("actualTotalCOGS")),
      .realizedNetProfit = R::money(at("realizedNetProfit")),
      .realizedProfitMarginPct = R::real(at("realizedProfitMarginPct")),
      .actualItemsSold = R::integer(at("actualItemsSold")),
      .cogsRecorded = cogsRecorded,
      .revenueBills = R::integer(at("revenueBills")),
      .topEarningProductName = R::text(at("topEarningProductName"), dash),
      .topEarningProductRevenue = R::money(at("topEarningProductRevenue")),
      .mostSoldProductName = R::text(at("mostSoldProductName"), dash),
      .mostSoldProductQty = R::integer(at("mostSoldProductQty"))};
}
