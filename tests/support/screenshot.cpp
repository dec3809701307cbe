#include "screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString screenshotPath(const QString& name) {
  const QString folder = qEnvironmentVariable("ZZ_SCREENSHOT_DIR", QDir::temp().filePath(QStringLiteral("screenshots")));
  if (!QDir().mkpath(folder)) {
    return {};
  }
  return QDir(folder).filePath(name + QStringLiteral(".png"));
}

QString saveScreenshot(QWidget* widget, const QString& name) {
  const QString path = screenshotPath(name);
  return !path.isEmpty() && widget->grab().save(path, "PNG") ? path : QString();
}
