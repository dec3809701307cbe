/*
 * Shows a spinner that a timer turns and repaints. Showing the widget starts the timer and hiding
 * it stops it, so callers need no start call and a hidden spinner causes no wakeups.
 */
#include "ui/busy_spinner.h"

#include <QPainter>

#include "ui/colors.h"
#include "ui/painting.h"

BusySpinner::BusySpinner(double bandHeight, double diameter, QWidget* parent)
    : QWidget(parent), bandHeight_(bandHeight), diameter_(diameter) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  turn_.setInterval(16);
  connect(&turn_, &QTimer::timeout, this, [this] {
    // Eight degrees every 16 ms make a full turn in 45 steps, about 0.72 s; the remainder keeps
    // the angle below 360.
    degrees_ = (degrees_ + 8) % 360;
    update();
  });
}

QSize BusySpinner::sizeHint() const { return {ui::scaledPixels(this, diameter_), ui::scaledPixels(this, bandHeight_)}; }

void BusySpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const double side = ui::scaled(this, diameter_);
  const QRectF box(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side));
  ui::paintSpinner(painter, box, degrees_, QColor::fromRgba(ui::colors::accent), ui::scaled(this, 3));
}

void BusySpinner::showEvent(QShowEvent* event) {
  turn_.start();
  QWidget::showEvent(event);
}

void BusySpinner::hideEvent(QHideEvent* event) {
  turn_.stop();
  QWidget::hideEvent(event);
}
