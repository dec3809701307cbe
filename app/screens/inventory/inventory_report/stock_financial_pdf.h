#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "printing/document_printer.h"
#include "screens/inventory/inventory_report/stock_financial_pdf_layout.h"

struct FinancialAudit;
class SettingsStore;

// The stock financial report as a printed document: what its page says, read from one
// audit, the report's period, the shop's identity in the settings and the currency
// symbol read once; the page as a document for the print dialog or a PDF writer; the
// name of the print job.
class StockFinancialPdf {
 public:
  struct Period {
    QString value;
    // "yyyy-MM-dd", empty for none.
    QString start;
    QString end;
  };

  // The shop's name as stored (an empty one stays empty; only a missing one is
  // "Zelvano Zoduza"), its address and contact number (empty when missing).
  static StockFinancialPdfLayout::Content contentOf(const FinancialAudit& audit, const Period& period,
                                                    const QString& symbol, const SettingsStore& settings,
                                                    const QDateTime& now);
  // One A4 page.
  static plugins::PagedDocument document(StockFinancialPdfLayout::Content content);
  // The document as PDF bytes; none when it could not be painted.
  static std::optional<QByteArray> pdf(StockFinancialPdfLayout::Content content);
  // "Stock_Realized_Financial_Report_" + "yyyyMMdd" + ".pdf".
  static QString jobName(const QDate& today);
};
