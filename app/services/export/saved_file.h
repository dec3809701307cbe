#pragma once

#include <QByteArray>
#include <QString>

#include "services/export/export_result.h"

// Writes a whole file in one step (QSaveFile): the content goes to a scratch file beside
// the target, reaches the disk, and only then takes the target's place, so an earlier
// file of that name is never left half overwritten.
class SavedFile {
 public:
  static ExportResult write(const QString& path, const QByteArray& content);
};
