/*
 * Asks Qt for each location anew on every call; appSupport returns its path whether or not the
 * folder could be created.
 */
#include "platform/app_folders.h"

#include <QDir>
#include <QStandardPaths>

QString AppFolders::appSupport() {
  const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(path);
  return path;
}

QString AppFolders::documents() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AppFolders::temporary() {
  return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}
