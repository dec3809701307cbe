#include "services/export/pdf_download.h"

#include <QtDebug>

#include "services/export/saved_file.h"
#include "url_launcher/url_launcher.h"

ExportResult PdfDownload::save(const QByteArray& pdf, const plugins::SaveFileRequest& request,
                               plugins::FileDialogs& dialogs, plugins::UrlLauncher& launcher, QWidget* parent) {
  const std::optional<QString> path = dialogs.saveFile(parent, request);
  if (!path) {
    return ExportResult::cancelled();
  }
  ExportResult written = SavedFile::write(*path, pdf);
  // The file is saved either way; a system without a PDF viewer only leaves it unopened.
  if (written.isWritten() && !launcher.openFile(written.path())) {
    qWarning("⚠️ Saved but not opened: %s", qUtf8Printable(written.path()));
  }
  return written;
}
