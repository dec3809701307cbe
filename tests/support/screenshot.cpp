#include "screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString saveScreenshot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("ZZ_SCREENSHOT_DIR", QDir::temp().filePath(QStringLiteral("screenshots")));
  if (!QDir().mkpath(folder)) {
    return {};
  }
  const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
  return widget->grab().save(path, "PNG") ? path : QString();
}
