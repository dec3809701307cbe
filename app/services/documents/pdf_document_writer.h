#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "printing/document_printer.h"

// Paints a paged document into PDF bytes (QPdfWriter): every page exactly the document's
// size (PdfPageBox), with no margins.
class PdfDocumentWriter {
 public:
  // Nothing for a document without pages or one that could not be painted.
  static std::optional<QByteArray> write(const plugins::PagedDocument& document, const QString& title);
};
