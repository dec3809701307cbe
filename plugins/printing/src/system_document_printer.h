#pragma once

#include "printing/document_printer.h"

namespace plugins {

// Prints through QPrinter after the system's print dialog (QPrintDialog).
class SystemDocumentPrinter final : public DocumentPrinter {
 public:
  PrintOutcome print(QWidget* parent, const QString& jobName, const PagedDocument& document) override;
};

}  // namespace plugins
