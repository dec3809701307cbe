/*
 * Writes a document and asks the launcher to open it only once it is saved.
 */
#include "services/export/shown_file.h"

#include <QtDebug>

#include "services/export/saved_file.h"
#include "url_launcher/url_launcher.h"

ShownFile ShownFile::writeAndOpen(const QString& path, const QByteArray& content, plugins::UrlLauncher* launcher) {
  ExportResult written = SavedFile::write(path, content);
  if (!written.isWritten()) {
    return {std::move(written), false};
  }
  // A null launcher counts as not opened; the file's result stays written.
  const bool opened = launcher != nullptr && launcher->openFile(written.path());
  if (!opened) {
    qWarning("⚠️ Saved but not opened: %s", qUtf8Printable(written.path()));
  }
  return {std::move(written), opened};
}
