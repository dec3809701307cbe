/*
 * Turns print requests into recorded jobs and, for accepted ones, a PDF in the output file. The
 * dialog route depends on confirms, the direct route on refusesDirectPrints and the listed
 * printers. A request turned down there is recorded without a PDF and leaves the file untouched;
 * the others go on to paint(), which settles the outcome. Either way one job is added per request,
 * in order.
 */
#include "pdf_file_printer.h"

#include <QFile>

#include "services/documents/pdf_document_writer.h"

namespace {

// The URL must match exactly, and an empty list matches nothing, so direct prints fail until a
// test fills the list.
bool lists(const QList<plugins::SystemPrinter>& printers, const QString& url) {
  for (const plugins::SystemPrinter& printer : printers) {
    if (printer.url == url) {
      return true;
    }
  }
  return false;
}

}  // namespace

plugins::PrintOutcome PdfFilePrinter::print(QWidget* /*parent*/, const QString& jobName,
                                            const plugins::PagedDocument& document) {
  if (!confirms) {
    jobs_.append({.name = jobName, .printerUrl = {}, .outcome = plugins::PrintOutcome::Cancelled, .pdf = {}});
    return plugins::PrintOutcome::Cancelled;
  }
  return paint({.name = jobName, .printerUrl = {}, .outcome = {}, .pdf = {}}, document);
}

plugins::PrintOutcome PdfFilePrinter::printDirectly(const QString& printerUrl, const QString& jobName,
                                                    const plugins::PagedDocument& document) {
  if (refusesDirectPrints || !lists(listed, printerUrl)) {
    jobs_.append({.name = jobName, .printerUrl = printerUrl, .outcome = plugins::PrintOutcome::Failed, .pdf = {}});
    return plugins::PrintOutcome::Failed;
  }
  return paint({.name = jobName, .printerUrl = printerUrl, .outcome = {}, .pdf = {}}, document);
}

plugins::PrintOutcome PdfFilePrinter::paint(Job job, const plugins::PagedDocument& document) {
  const std::optional<QByteArray> pdf = PdfDocumentWriter::write(document, job.name);
  QFile file(outputPath_);
  // Without a PDF the file is not opened and keeps its earlier content; otherwise opening
  // truncates it, and a short write counts as a failure.
  const bool written = pdf && file.open(QIODevice::WriteOnly) && file.write(*pdf) == pdf->size();
  job.outcome = written ? plugins::PrintOutcome::Printed : plugins::PrintOutcome::Failed;
  // Kept even when the file could not be written, so a failed job may still hold its PDF.
  job.pdf = pdf.value_or(QByteArray());
  jobs_.append(job);
  return job.outcome;
}

QStringList PdfFilePrinter::jobNames() const {
  QStringList names;
  for (const Job& job : jobs_) {
    names.append(job.name);
  }
  return names;
}
