#include "ui/red_background.h"

#include <QColor>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

#include "ui/colors.h"

namespace {

// The pages that show the picture are built anew at each visit: it is decoded and scaled
// once for each size it covers, not at every paint.
QPixmap coverOf(const QSize& size, double pixelRatio) {
  const QString key =
      QStringLiteral("red-background:%1x%2@%3").arg(size.width()).arg(size.height()).arg(pixelRatio);
  QPixmap covered;
  if (QPixmapCache::find(key, &covered)) {
    return covered;
  }
  const QPixmap image(QString::fromLatin1(RedBackground::kImage));
  if (image.isNull()) {
    return {};
  }
  const QSize device = size * pixelRatio;
  const QPixmap scaled = image.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  covered = scaled.copy(
      QRect(QPoint((scaled.width() - device.width()) / 2, (scaled.height() - device.height()) / 2), device));
  covered.setDevicePixelRatio(pixelRatio);
  QPixmapCache::insert(key, covered);
  return covered;
}

}  // namespace

void RedBackground::paint(QWidget& page) {
  QPainter painter(&page);
  const QPixmap covered = coverOf(page.size(), page.devicePixelRatioF());
  if (covered.isNull()) {
    painter.fillRect(page.rect(), QColor::fromRgba(ui::colors::backdrop));
    return;
  }
  painter.drawPixmap(0, 0, covered);
}
