#pragma once

#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "printing/document_printer.h"

// Stands in for the system's printers: each job, through the dialog or straight to a
// listed printer, is painted on a PDF writer, kept and written as a PDF file, so that a
// test reads what would have been printed.
class PdfFilePrinter final : public plugins::DocumentPrinter {
 public:
  // One print asked for; `printerUrl` is empty for one through the dialog.
  struct Job {
    QString name;
    QString printerUrl;
    plugins::PrintOutcome outcome = plugins::PrintOutcome::Failed;
    QByteArray pdf;
  };

  explicit PdfFilePrinter(QString outputPath) : outputPath_(std::move(outputPath)) {}

  // Whether the next print dialogs are confirmed; they are unless a test says otherwise.
  bool confirms = true;
  // The printers the system lists; a direct print to any other fails.
  QList<plugins::SystemPrinter> listed;
  // Whether a listed printer refuses direct prints (switched off, out of paper).
  bool refusesDirectPrints = false;

  plugins::PrintOutcome print(QWidget* parent, const QString& jobName,
                              const plugins::PagedDocument& document) override;
  plugins::PrintOutcome printDirectly(const QString& printerUrl, const QString& jobName,
                                      const plugins::PagedDocument& document) override;
  QList<plugins::SystemPrinter> printers() override { return listed; }

  // The last PDF printed.
  const QString& outputPath() const { return outputPath_; }
  // The job names of the prints asked for, confirmed or not.
  QStringList jobNames() const;
  const QList<Job>& jobs() const { return jobs_; }

 private:
  // Paints the job, keeps it and writes it to the output file.
  plugins::PrintOutcome paint(Job job, const plugins::PagedDocument& document);

  QString outputPath_;
  QList<Job> jobs_;
};
