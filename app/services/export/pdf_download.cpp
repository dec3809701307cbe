/*
 * Asks for a path and leaves writing and opening to `ShownFile`; a cancelled dialog ends it with
 * nothing written.
 */
#include "services/export/pdf_download.h"

ShownFile PdfDownload::save(const QByteArray& pdf, const plugins::SaveFileRequest& request,
                            plugins::FileDialogs& dialogs, plugins::UrlLauncher& launcher, QWidget* parent) {
  const std::optional<QString> path = dialogs.saveFile(parent, request);
  if (!path) {
    return {ExportResult::cancelled(), false};
  }
  return ShownFile::writeAndOpen(*path, pdf, &launcher);
}
