/*
 * Draws a filled disc with the step's number in its middle, sized by the interface scale both when
 * the layout asks and when it paints.
 */
#include "screens/tools/instructions/help_step_badge.h"

#include <QEvent>
#include <QPainter>

#include "ui/colors.h"
#include "ui/painting.h"

namespace {
constexpr double kDiameter = 34;
constexpr double kDigitPixels = 14;
}  // namespace

HelpStepBadge::HelpStepBadge(int number, QWidget* parent) : QWidget(parent), number_(number) {
  // Keeps layouts from stretching the badge beyond its hint.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize HelpStepBadge::sizeHint() const {
  const int side = ui::scaledPixels(this, kDiameter);
  return {side, side};
}

void HelpStepBadge::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::StyleChange) {
    // The hint depends on the scale, so the layout is told to ask for it again after a style
    // change.
    updateGeometry();
  }
}

void HelpStepBadge::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = ui::scaled(this, kDiameter);
  QRectF disc(0, 0, side, side);
  // The disc's side may be fractional while the widget's is in whole pixels; centring shares the
  // difference between both edges.
  disc.moveCenter(QRectF(rect()).center());
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(ui::colors::brand));
  painter.drawEllipse(disc);
  painter.setFont(ui::scaledFont(this, kDigitPixels, 800));
  painter.setPen(QColor::fromRgba(ui::colors::onFill));
  painter.drawText(disc, Qt::AlignCenter, QString::number(number_));
}
