/*
 * Turns a financial audit into a printable one-page A4 report. contentOf formats the figures, the
 * shop details and the period into plain strings, document wraps those in a page painter, and pdf
 * writes that document to bytes. Formatting ends in contentOf, so the later steps need neither the
 * audit nor the settings.
 */
#include "screens/inventory/inventory_report/stock_financial_pdf.h"

#include <memory>

#include "l10n/typed_money.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/inventory_report/stock_financial_period.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/documents/pdf_document_writer.h"
#include "services/stock/financial_audit.h"

StockFinancialPdfLayout::Content StockFinancialPdf::contentOf(const FinancialAudit& audit, const Period& period,
                                                              const QString& symbol, const SettingsStore& settings,
                                                              const QDateTime& now) {
  const auto money = [&symbol](qint64 minorUnits) { return StockUi::money(symbol, TypedMoney::units(minorUnits)); };
  // Stands in for figures that cannot be given.
  const QString absent = QStringLiteral("\u2014");
  // Without recorded cost of goods the realized profit and margin print as a dash; units, revenue
  // and the cost figure itself are still written.
  const bool recorded = audit.cogsRecorded;
  QList<QStringList> categories;
  for (const CategoryFinancialStats& stats : audit.categoryBreakdown()) {
    // The name is printed as the audit gives it, not as a translated label.
    categories.append({stats.categoryName, QString::number(stats.totalPhysicalQty), money(stats.totalInvestmentCost),
                       money(stats.totalExpectedRevenue), money(stats.projectedProfit),
                       StockUi::pct(stats.profitMarginPercentage), money(stats.weightedAverageCost)});
  }
  // The fallbacks apply only when a setting is absent; one stored as an empty text is printed
  // empty.
  return {.shopName = settings.get(keys::shopName).value_or(QStringLiteral("Zelvano Zoduza")),
          .shopAddress = settings.get(keys::shopAddress).value_or(QString()),
          .contactNumber = settings.get(keys::shopContactNumber).value_or(QString()),
          .period = StockFinancialPeriod::printed(period.value, period.start, period.end),
          .printedAt = now.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
          .realized = {QString::number(audit.actualItemsSold) + QStringLiteral(" units"),
                       money(audit.actualTotalRevenue), money(audit.actualTotalCOGS),
                       recorded ? money(audit.realizedNetProfit) : absent,
                       recorded ? StockUi::pct(audit.realizedProfitMarginPct) : absent},
          .capital = {money(audit.totalInvestment), money(audit.projectedRevenue), money(audit.projectedProfit),
                      StockUi::pct(audit.overallMarginPercentage)},
          .categories = categories};
}

plugins::PagedDocument StockFinancialPdf::document(StockFinancialPdfLayout::Content content) {
  // Shared by the page painter, which a printer may call after this returns.
  const auto layout = std::make_shared<const StockFinancialPdfLayout>(std::move(content));
  // The page count is fixed at one and the painter ignores the page number, so the layout receives
  // all categories for the same page.
  return {.pageSize = QPageSize(QPageSize::A4),
          .pageCount = 1,
          .paintPage = [layout](QPainter& painter, int /*page*/) { layout->paint(painter); }};
}

std::optional<QByteArray> StockFinancialPdf::pdf(StockFinancialPdfLayout::Content content) {
  // The writer's result is passed on unchanged, so the caller has to handle an empty one.
  return PdfDocumentWriter::write(document(std::move(content)), QStringLiteral("Stock Financial Report"));
}

QString StockFinancialPdf::jobName(const QDate& today) {
  // The date is written year first, so names sort by day: 5 March 2025 gives
  // Stock_Realized_Financial_Report_20250305.pdf.
  return QStringLiteral("Stock_Realized_Financial_Report_") + today.toString(QStringLiteral("yyyyMMdd")) +
         QStringLiteral(".pdf");
}
