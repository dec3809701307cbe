#pragma once

#include <functional>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "plugins/result.h"

// Downloads the installer into a file, reporting how far it has come.
class InstallerDownload {
 public:
  // Receives bytes received ÷ total bytes, only when the server states the total.
  using Progress = std::function<void(double fraction)>;

  // Writes the answer's body into filePath, replacing a file of that name (created
  // readable and writable by the owner only). An answer that states a length above
  // maximumBytes is refused at once, one that grows past it is broken off. On failure the
  // file may hold part of the body; the caller deletes it.
  static QCoro::Task<Status<QString>> download(QUrl url, QString filePath, Progress progress, bool allowLoopbackHttp,
                                               qint64 maximumBytes);
};
