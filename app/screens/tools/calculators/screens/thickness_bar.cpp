/*
 * Lays out and paints one row: index and name on the left, a track with a bar in the middle, the
 * thickness on the right. setThickness() sets the labels at once but only aims the bar; the
 * animation then moves shown_ towards target_ and asks for a repaint at each step, and
 * paintEvent() draws from shown_. Mouse and keyboard both end in tapped(), and the row's own
 * selection changes only when setThickness() is called with it.
 */
#include "thickness_bar.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_look.h"
#include "kit/calc_format.h"
#include "l10n/left_to_right.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

// Base sizes, passed through ui::scaledPixels() for the geometry. trackRect() and resizeEvent()
// must use the same two columns, or the bar would run under the labels.
constexpr int kNameColumn = 150;
constexpr int kValueColumn = 76;
constexpr int kTrackHeight = 22;

}  // namespace

ThicknessBar::ThicknessBar(double index, const QString& label, QWidget* parent)
    : QWidget(parent),
      indexLabel_(calc_look::label(fixed(index, 2), "noteStrong", QColor::fromRgba(calc_colors::heading), this)),
      nameLabel_(calc_look::label(label, "fine", QColor::fromRgba(calc_colors::slate), this)),
      value_(calc_look::label(QStringLiteral("\u2014"), "noteStrong", QColor::fromRgba(calc_colors::heading), this)),
      animation_(new QVariantAnimation(this)) {
  setCursor(Qt::PointingHandCursor);
  KeyActivation::install(this, [this] { emit tapped(); });
  setLayoutDirection(Qt::LeftToRight);
  calc_look::keepLeftToRight(indexLabel_);
  // AlignAbsolute keeps left meaning left; without it Qt swaps left and right for a label whose
  // direction is right to left.
  indexLabel_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  animation_->setDuration(kAnimationMs);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    shown_ = value.toDouble();
    update();
  });
}

void ThicknessBar::setThickness(std::optional<double> thickness, double fraction, bool selected) {
  selected_ = selected;
  const QColor strong = QColor::fromRgba(selected ? calc_colors::teal : calc_colors::heading);
  calc_look::setTextColor(indexLabel_, strong);
  calc_look::setTextColor(value_, strong);
  value_->setText(thickness ? fMm(*thickness) : QStringLiteral("\u2014"));
  // Direction and alignment are applied again after each new text; valueText() takes the direction
  // marks out for callers that want the bare figure.
  calc_look::keepLeftToRight(value_);
  value_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  // An unchanged share leaves a running animation alone, so repeated refreshes don't restart it. A
  // new one starts from what is on screen: a bar at 0.6 on its way to 0.8 turns back from 0.6 when
  // the target becomes 0.5.
  if (fraction != target_) {
    target_ = fraction;
    animation_->stop();
    animation_->setStartValue(shown_);
    animation_->setEndValue(fraction);
    animation_->start();
  }
  // A change of selection alone starts no animation, yet the bar's colour depends on it, so the
  // repaint is asked for here too.
  update();
}

QString ThicknessBar::valueText() const {
  return l10n::withoutLeftToRightMarks(value_->text());
}

QSize ThicknessBar::sizeHint() const {
  const int text = indexLabel_->sizeHint().height() + nameLabel_->sizeHint().height();
  return {kNameColumn + kValueColumn + 120, std::max(text, ui::scaledPixels(this, kTrackHeight)) + 8};
}

QRect ThicknessBar::trackRect() const {
  const int name = ui::scaledPixels(this, kNameColumn);
  const int value = ui::scaledPixels(this, kValueColumn);
  const int height = ui::scaledPixels(this, kTrackHeight);
  // The 12 pixels are a gap before the value column. With unscaled columns, a row 600 wide has a
  // track of 600 − 150 − 76 − 12 = 362, starting at 150.
  return {name, (this->height() - height) / 2, width() - name - value - 12, height};
}

void ThicknessBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int name = ui::scaledPixels(this, kNameColumn);
  const int value = ui::scaledPixels(this, kValueColumn);
  const int indexHeight = indexLabel_->sizeHint().height();
  // Centres the two lines as one block: in a row 60 high with lines of 20 and 16, the index starts
  // at (60 − 36) / 2 = 12 and the name at 32.
  const int top = (height() - indexHeight - nameLabel_->sizeHint().height()) / 2;
  indexLabel_->setGeometry(0, top, name - 8, indexHeight);
  nameLabel_->setGeometry(0, top + indexHeight, name - 8, nameLabel_->sizeHint().height());
  value_->setGeometry(width() - value, 0, value, height());
  nameLabel_->setText(nameLabel_->fontMetrics().elidedText(nameLabel_->text(), Qt::ElideRight, name - 8));
}

void ThicknessBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = trackRect();
  const double radius = ui::scaled(this, 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(calc_colors::track));
  painter.drawRoundedRect(track, radius, radius);
  if (hasFocus()) {
    const double ring = ui::scaled(this, 2);
    ui::paintFocusRing(painter, this, QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), radius);
  }
  // A share of zero leaves the bare track.
  if (shown_ <= 0) {
    return;
  }
  const QRectF bar(track.left(), track.top(), track.width() * shown_, track.height());
  const QRgb color = selected_ ? calc_colors::teal : calc_colors::idleBar;
  // The gradient spans the bar and not the track, so the right end has the full colour at any
  // length.
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  gradient.setColorAt(0, ui::withAlpha(color, 65));
  gradient.setColorAt(1, QColor::fromRgba(color));
  painter.setBrush(gradient);
  painter.drawRoundedRect(bar, radius, radius);
}

void ThicknessBar::mouseReleaseEvent(QMouseEvent* /*event*/) {
  emit tapped();
}
