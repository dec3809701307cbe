#include "ui/red_background.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

#include "ui/colors.h"

RedBackground::RedBackground() : image_(QString::fromLatin1(kImage)) {}

void RedBackground::paint(QWidget& page) const {
  QPainter painter(&page);
  if (image_.isNull()) {
    painter.fillRect(page.rect(), QColor::fromRgba(ui::colors::backdrop));
    return;
  }
  const QSize covered = image_.size().scaled(page.size(), Qt::KeepAspectRatioByExpanding);
  const QRect target(QPoint((page.width() - covered.width()) / 2, (page.height() - covered.height()) / 2), covered);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, image_);
}
