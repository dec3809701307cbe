#pragma once

#include <optional>

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "chosen_file_dialogs.h"
#include "printing/document_printer.h"
#include "share/document_sharer.h"
#include "url_launcher/url_launcher.h"

// The platform's printing, sharing, save dialog and link handling as a receipt test
// sees them: each remembers what it was given and answers what the test chose.

class RecordingPrinter final : public plugins::DocumentPrinter {
 public:
  QStringList jobNames;
  QList<QSizeF> pagePoints;
  plugins::PrintOutcome answer = plugins::PrintOutcome::Printed;

  plugins::PrintOutcome print(QWidget*, const QString& jobName, const plugins::PagedDocument& document) override {
    jobNames << jobName;
    pagePoints << document.pageSize.size(QPageSize::Millimeter) * (72 / 25.4);
    return answer;
  }
  // Knows no printer, so a direct print fails.
  plugins::PrintOutcome printDirectly(const QString&, const QString&, const plugins::PagedDocument&) override {
    return plugins::PrintOutcome::Failed;
  }
  QList<plugins::SystemPrinter> printers() override { return {}; }
};

class RecordingSharer final : public plugins::DocumentSharer {
 public:
  QStringList fileNames;
  QList<QByteArray> pdfs;

  bool sharePdf(const QByteArray& pdf, const QString& fileName) override {
    fileNames << fileName;
    pdfs << pdf;
    return pdf.startsWith("%PDF");
  }
};

class RecordingLauncher final : public plugins::UrlLauncher {
 public:
  QList<QUrl> urls;
  QStringList files;
  // False: a system with no program for the file, which it then leaves unopened.
  bool opensFiles = true;

  bool openUrl(const QUrl& url) override {
    urls << url;
    return true;
  }
  bool openFile(const QString& path) override {
    files << path;
    return opensFiles;
  }
};
