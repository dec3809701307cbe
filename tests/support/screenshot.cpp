/*
 * Saves widgets as PNG files in a folder the environment can choose, and finds the dark corners of
 * an image.
 */
#include "screenshot.h"

#include <QDir>
#include <QImage>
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

QList<QPoint> darkCorners(const QImage& image) {
  // For a width of 100 this is 97, two pixels in from the last column, 99, as 2 is from column 0.
  const int right = image.width() - 3;
  const int bottom = image.height() - 3;
  QList<QPoint> dark;
  for (const QPoint corner : {QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom)}) {
    if (qGray(image.pixel(corner)) <= 128) {
      dark << corner;
    }
  }
  return dark;
}
