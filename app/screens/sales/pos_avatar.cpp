/*
 * Paints a round badge whose initials and colour are both derived from the name when it is built.
 * The fixed size policy holds layouts to sizeHint, while paintEvent fits the circle to the size
 * the widget really has.
 */
#include "screens/sales/pos_avatar.h"

#include <QLinearGradient>
#include <QPainter>

#include "screens/sales/pos_ui.h"
#include "ui/painting.h"
#include "ui/shadow.h"
#include "ui/tints.h"

namespace {

constexpr double kBorder = 2;
constexpr double kInitialsShare = 0.36;

}  // namespace

PosAvatar::PosAvatar(const QString& name, double size, QWidget* parent)
    : QWidget(parent), initials_(PosUi::initials(name)), color_(PosUi::colorFor(name)), size_(size) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The initials are only painted, so assistive tools get the full name from here.
  setAccessibleName(name);
  ui::addGlow(this, ui::withAlpha(color_, 30), QPointF(0, 3), 8);
}

QSize PosAvatar::sizeHint() const {
  const int side = ui::scaledPixels(this, size_);
  return {side, side};
}

void PosAvatar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double border = ui::scaled(this, kBorder);
  // Half the pen lies outside the circle's edge, so one whole border is taken off: a 40 px widget
  // with a border of 2 gets a circle of 38 whose stroke ends at 40.
  const double side = std::min(width(), height()) - border;
  QRectF circle(0, 0, side, side);
  circle.moveCenter(QRectF(rect()).center());
  QLinearGradient gradient(circle.topLeft(), circle.topRight());
  gradient.setColorAt(0, QColor::fromRgba(color_));
  gradient.setColorAt(1, ui::withAlpha(color_, 75));
  painter.setBrush(gradient);
  painter.setPen(QPen(Qt::white, border));
  painter.drawEllipse(circle);
  painter.setFont(ui::scaledFont(this, size_ * kInitialsShare, 800));
  painter.setPen(Qt::white);
  painter.drawText(circle, Qt::AlignCenter, initials_);
}
