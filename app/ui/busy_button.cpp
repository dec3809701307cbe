/*
 * Swaps a push button's label for a spinner while work runs. setBusy() disables the button and
 * starts an animation whose value changes trigger repaints, and paintEvent() reads the current
 * angle from it.
 */
#include "ui/busy_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QVariantAnimation>

#include "ui/painting.h"

namespace {

constexpr int kBusyTurnMilliseconds = 900;

}  // namespace

BusyButton::BusyButton(QWidget* parent) : QPushButton(parent), spin_(new QVariantAnimation(this)) {
  setProperty("kind", QStringLiteral("primary"));
  setCursor(Qt::PointingHandCursor);
  spin_->setStartValue(0);
  // 360 is the same angle as 0, so the endless loop restarts without a visible jump.
  spin_->setEndValue(360);
  spin_->setDuration(kBusyTurnMilliseconds);
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void BusyButton::setBusy(bool busy) {
  busy_ = busy;
  setEnabled(!busy);
  if (busy) {
    spin_->start();
  } else {
    spin_->stop();
  }
  update();
}

void BusyButton::paintEvent(QPaintEvent* event) {
  if (!busy_) {
    QPushButton::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Clearing the text in the option alone leaves the button's own label in place for when it is no
  // longer busy.
  option.text.clear();
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

  // As large as the label's letters, so the arc follows the zoom with them.
  const qreal size = fontInfo().pixelSize() * 1.25;
  QRectF box(0, 0, size, size);
  box.moveCenter(QRectF(rect()).center());
  ui::paintSpinner(painter, box, spin_->currentValue().toInt(), Qt::white, size / 8);
}
