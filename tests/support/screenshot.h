#pragma once

#include <QString>

#include <QList>
#include <QPoint>

class QImage;
class QWidget;

// Saves what the widget shows as "<name>.png" in the folder named by ZZ_SCREENSHOT_DIR
// (the build's "screenshots" folder under CTest) and answers the file's path,
// or an empty text when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);

// Where "<name>.png" goes in that folder, for an image taken otherwise; empty when the
// folder cannot be made.
QString screenshotPath(const QString& name);

// The corners of an image (two pixels in) that are drawn dark, as a window's transparent
// margin is where nothing composes it.
QList<QPoint> darkCorners(const QImage& image);
