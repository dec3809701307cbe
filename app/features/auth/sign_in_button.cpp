/*
 * Swaps the label for a turning arc while busy: setBusy() runs an endless animation, each new
 * angle asks for a repaint, and paintEvent() reads the angle from it.
 */
#include "features/auth/sign_in_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QVariantAnimation>

namespace {

constexpr int kSpinnerSize = 20;
constexpr int kTurnMilliseconds = 900;

}  // namespace

SignInButton::SignInButton(QWidget* parent) : QPushButton(parent), spin_(new QVariantAnimation(this)) {
  // Whole degrees from 0 to 360: both ends draw the same arc, so the loop shows no jump.
  spin_->setStartValue(0);
  spin_->setEndValue(360);
  spin_->setDuration(kTurnMilliseconds);
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void SignInButton::setBusy(bool busy) {
  busy_ = busy;
  setEnabled(!busy);
  if (busy) {
    spin_->start();
  } else {
    spin_->stop();
  }
  update();
}

void SignInButton::paintEvent(QPaintEvent* event) {
  if (!busy_) {
    QPushButton::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Clears only the option's copy of the label; the button's own text stays for when it is idle
  // again.
  option.text.clear();
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
  QRectF arc(0, 0, kSpinnerSize, kSpinnerSize);
  arc.moveCenter(QRectF(rect()).center());
  // Qt counts angles in sixteenths of a degree, anticlockwise.
  painter.drawArc(arc, -spin_->currentValue().toInt() * 16, 270 * 16);
}
