/*
 * Asks the layout for a fixed square of the scaled diameter, then paints the largest centred
 * circle that fits the widget's real rectangle, with the letter over it.
 */
#include "ui/letter_disc.h"

#include <algorithm>

#include <QPainter>

#include "ui/painting.h"

LetterDisc::LetterDisc(const QString& letter, QRgb color, double diameter, QWidget* parent)
    : QWidget(parent), letter_(letter), color_(color), diameter_(diameter) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LetterDisc::sizeHint() const {
  const int side = ui::scaledPixels(this, diameter_);
  return {side, side};
}

void LetterDisc::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  QRectF disc(0, 0, side, side);
  disc.moveCenter(QRectF(rect()).center());
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(color_));
  painter.drawEllipse(disc);
  // Taken from the natural diameter, not the painted side: 40 gives 16.8 pixels before scaling.
  painter.setFont(ui::scaledFont(this, diameter_ * 0.42, 800));
  painter.setPen(Qt::white);
  painter.drawText(disc, Qt::AlignCenter, letter_);
}
