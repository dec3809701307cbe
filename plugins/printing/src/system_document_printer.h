#pragma once

#include "printing/document_printer.h"

namespace plugins {

// Prints through QPrinter, after the system's print dialog (QPrintDialog) or straight to
// a printer the system names (QPrinterInfo).
class SystemDocumentPrinter final : public DocumentPrinter {
 public:
  PrintOutcome print(QWidget* parent, const QString& jobName, const PagedDocument& document) override;
  PrintOutcome printDirectly(const QString& printerUrl, const QString& jobName,
                             const PagedDocument& document) override;
  QList<SystemPrinter> printers() override;
};

}  // namespace plugins
