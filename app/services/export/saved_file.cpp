/*
 * Writes through `QSaveFile` and turns the first failing step into a failed result.
 */
#include "services/export/saved_file.h"

#include <QSaveFile>

ExportResult SavedFile::write(const QString& path, const QByteArray& content) {
  QSaveFile file(path);
  // A short write counts as a failure and skips `commit`, leaving the target as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    return ExportResult::failed(file.errorString());
  }
  return ExportResult::written(path);
}
