#include "desktop_url_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace plugins {

bool DesktopUrlLauncher::openUrl(const QUrl& url) {
  // QDesktopServices gives a URL to a handler registered for its scheme before it
  // checks the URL, so a broken one is stopped here.
  if (url.isEmpty() || !url.isValid() || url.isRelative()) {
    return false;
  }
  return QDesktopServices::openUrl(url);
}

bool DesktopUrlLauncher::openFile(const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isFile()) {
    return false;
  }
  return openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace plugins
