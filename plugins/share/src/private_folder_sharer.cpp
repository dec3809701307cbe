/*
 * Shares a PDF by writing it into a fresh temporary folder and handing the path to the launcher. A
 * step that fails logs a warning and returns false.
 */
#include "private_folder_sharer.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtDebug>

namespace plugins {

namespace {

// Refuses both kinds of separator and the two dot names, so joining the name to a folder cannot
// lead out of it.
bool isBareFileName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(QChar(0));
}

bool writeNew(const QString& path, const QByteArray& content) {
  QFile file(path);
  // NewOnly refuses an existing path; flush brings out write errors still hidden by the buffer.
  return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(content) == content.size() &&
         file.flush();
}

}  // namespace

PrivateFolderSharer::PrivateFolderSharer(std::shared_ptr<UrlLauncher> launcher) : launcher_(std::move(launcher)) {}

bool PrivateFolderSharer::sharePdf(const QByteArray& pdf, const QString& fileName) {
  if (!isBareFileName(fileName)) {
    qWarning("⚠️ Not shared: \"%s\" is not a bare file name", qUtf8Printable(fileName));
    return false;
  }
  QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("zz-share-XXXXXX")));
  if (!folder.isValid() ||
      !QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    qWarning("⚠️ Not shared: no private folder for %s", qUtf8Printable(fileName));
    return false;
  }
  const QString path = folder.filePath(fileName);
  if (!writeNew(path, pdf) || !launcher_->openFile(path)) {
    qWarning("⚠️ Not shared: %s could not be written or opened", qUtf8Printable(fileName));
    return false;
  }
  // Until here the folder object deletes the folder on return, so a failed share is cleaned up.
  folder.setAutoRemove(false);
  return true;
}

}  // namespace plugins
