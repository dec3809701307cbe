#pragma once

#include <QByteArray>
#include <QString>

#include "services/export/export_result.h"

namespace plugins {
class UrlLauncher;
}

// A document written for the user to look at, then handed to the system's viewer: the
// file as written (or cancelled, or failed), and whether a viewer took it. A file that
// nothing opened is saved all the same, and the user is told where.
struct ShownFile {
  ExportResult file;
  bool opened = false;

  // Writes `content` to `path` whole, then asks `launcher` (none: nothing opens it).
  static ShownFile writeAndOpen(const QString& path, const QByteArray& content, plugins::UrlLauncher* launcher);
};
