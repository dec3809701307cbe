#include "pdf_file_printer.h"

#include <QFile>

#include "services/documents/pdf_document_writer.h"

plugins::PrintOutcome PdfFilePrinter::print(QWidget* /*parent*/, const QString& jobName,
                                            const plugins::PagedDocument& document) {
  jobNames_.append(jobName);
  if (!confirms) {
    return plugins::PrintOutcome::Cancelled;
  }
  const std::optional<QByteArray> pdf = PdfDocumentWriter::write(document, jobName);
  QFile file(outputPath_);
  if (!pdf || !file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size()) {
    return plugins::PrintOutcome::Failed;
  }
  return plugins::PrintOutcome::Printed;
}
