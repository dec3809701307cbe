/*
 * Tries the saved printer first and hands the same document to the print dialog when that does not
 * end in a printed job.
 */
#include "services/receipts/receipt_printer.h"

#include <QtDebug>

#include "services/receipts/receipt_settings.h"

ReceiptPrinter::ReceiptPrinter(plugins::DocumentPrinter& printer, const SettingsStore& settings)
    : printer_(printer), settings_(settings) {}

plugins::PrintOutcome ReceiptPrinter::print(QWidget* parent, const plugins::PagedDocument& document,
                                            const QString& jobName) const {
  const ReceiptSettings settings = ReceiptSettings::load(settings_);
  if (settings.printerUrl) {
    // Any outcome but Printed goes on to the dialog. The caller then gets the dialog's outcome,
    // and the failed attempt shows only in the log.
    if (printer_.printDirectly(*settings.printerUrl, jobName, document) == plugins::PrintOutcome::Printed) {
      return plugins::PrintOutcome::Printed;
    }
    qWarning() << "🖨️ Receipt printer" << settings.printerName.value_or(*settings.printerUrl)
               << "did not take the job; asking through the print dialog";
  }
  return printer_.print(parent, jobName, document);
}
