/*
 * Paints a vendor's initials on a pale rounded square. Initials and colour are taken from the name
 * once, at construction, so another name needs a new widget, while the sizes are scaled again at
 * each layout request and paint.
 */
#include "screens/vendors/vendor_avatar.h"

#include <algorithm>

#include <QPainter>

#include "screens/vendors/model/vendor_identity.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

constexpr double kCornerShare = 0.32;
constexpr double kFillPercent = 12;
constexpr double kBorderPercent = 22;

}  // namespace

VendorAvatar::VendorAvatar(const QString& name, double side, double letterPixels, QWidget* parent)
    : QWidget(parent),
      initials_(VendorIdentity::initials(name)),
      color_(VendorIdentity::color(name.trimmed().isEmpty() ? QStringLiteral("V") : name)),
      side_(side),
      letterPixels_(letterPixels) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VendorAvatar::sizeHint() const {
  const int side = ui::scaledPixels(this, side_);
  return {side, side};
}

void VendorAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  // The one pixel border is centred on the path, so half a pixel of inset keeps it inside the
  // widget: a side of 56 gives a square 55 wide with a radius of 17.92.
  QRectF square(0.5, 0.5, side - 1, side - 1);
  square.moveCenter(QRectF(rect()).center());
  const double radius = side * kCornerShare;
  painter.setPen(QPen(ui::withAlpha(color_, kBorderPercent), 1));
  painter.setBrush(ui::withAlpha(color_, kFillPercent));
  painter.drawRoundedRect(square, radius, radius);
  painter.setFont(ui::scaledFont(this, letterPixels_, 800));
  painter.setPen(QColor::fromRgba(color_));
  painter.drawText(square, Qt::AlignCenter, initials_);
}
