#pragma once

#include <utility>

#include <QString>
#include <QStringList>

#include "printing/document_printer.h"

// Stands in for the system's printers: a print the user confirms is written as a PDF
// file, so that a test reads what would have been printed.
class PdfFilePrinter final : public plugins::DocumentPrinter {
 public:
  explicit PdfFilePrinter(QString outputPath) : outputPath_(std::move(outputPath)) {}

  // Whether the next print dialogs are confirmed; they are unless a test says otherwise.
  bool confirms = true;

  plugins::PrintOutcome print(QWidget* parent, const QString& jobName,
                              const plugins::PagedDocument& document) override;

  const QString& outputPath() const { return outputPath_; }
  // The job names of the prints asked for, confirmed or not.
  const QStringList& jobNames() const { return jobNames_; }

 private:
  QString outputPath_;
  QStringList jobNames_;
};
