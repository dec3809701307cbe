#include "system_document_printer.h"

#include <QMarginsF>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace plugins {

namespace {

// Every page is the document's own size, printed edge to edge.
void fitToDocument(QPrinter& printer, const PagedDocument& document) {
  printer.setFullPage(true);
  printer.setPageSize(document.pageSize);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

PrintOutcome SystemDocumentPrinter::print(QWidget* parent, const QString& jobName, const PagedDocument& document) {
  if (document.pageCount < 1 || !document.paintPage) {
    return PrintOutcome::Failed;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(jobName);
  fitToDocument(printer, document);

  // On the heap: closing the parent while the dialog is open deletes the dialog with it.
  QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, parent);
  // All pages or none: a page range would be ignored by the loop below.
  dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
  const int answer = dialog->exec();
  if (!dialog) {
    return PrintOutcome::Cancelled;
  }
  delete dialog;
  if (answer != QDialog::Accepted) {
    return PrintOutcome::Cancelled;
  }
  // The dialog may have chosen the printer's usual paper; the document keeps its own.
  fitToDocument(printer, document);
  return paintPages(printer, document) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace plugins

namespace plugins {

PrintOutcome SystemDocumentPrinter::printDirectly(const QString& printerUrl, const QString& jobName,
                                                  const PagedDocument& document) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerUrl);
  if (info.isNull() || document.pageCount < 1 || !document.paintPage) {
    return PrintOutcome::Failed;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(jobName);
  fitToDocument(printer, document);
  return printer.isValid() && paintPages(printer, document) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

QList<SystemPrinter> SystemDocumentPrinter::printers() {
  QList<SystemPrinter> listed;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    const QString description = info.description();
    listed.append({.url = info.printerName(),
                   .name = description.isEmpty() ? info.printerName() : description,
                   .isDefault = info.isDefault()});
  }
  return listed;
}

}  // namespace plugins
