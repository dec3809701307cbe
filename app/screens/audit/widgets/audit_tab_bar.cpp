/*
 * Draws a row of equal tabs by hand and handles taps and keys on it. Two values describe the
 * choice: the chosen index, which changes at once, and the highlight's position, a fraction that
 * an animation moves towards it. Painting, hit testing and the focus ring all take their
 * rectangles from segmentAt, so they agree in both reading directions. User input goes through
 * choose, which also emits the signal, while setCurrent stays silent for the owner's use.
 */
#include "screens/audit/widgets/audit_tab_bar.h"

#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"

namespace {

constexpr int kTabSlideMs = 180;
// The sizes from here to the gap are unscaled; each is scaled for the widget where it is used.
constexpr double kTabBarHeight = 52;
constexpr double kInset = 5;
constexpr double kRadius = 14;
constexpr double kLabelPixels = 13;
constexpr double kIconPixels = 15;
constexpr double kGap = 8;
constexpr QRgb kBorder = 0xFFE2E8F0;
constexpr QRgb kGradientEnd = 0xFF1E3A8A;

}  // namespace

AuditTabBar::AuditTabBar(QList<Tab> tabs, QWidget* parent)
    : QWidget(parent), tabs_(std::move(tabs)), slide_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("auditTabBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // Only Tab gives the focus, so a click leaves no ring behind.
  setFocusPolicy(Qt::TabFocus);
  slide_->setDuration(kTabSlideMs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    highlight_ = value.toDouble();
    update();
  });
}

// An index outside the tabs, or the one already chosen, is ignored and leaves a running slide
// alone.
void AuditTabBar::setCurrent(int index) {
  if (index < 0 || index >= count() || index == current_) {
    return;
  }
  current_ = index;
  // A slide under way is stopped and the new one starts where the highlight stands. If it has
  // reached 1.3 on its way to 2 when tab 3 is chosen, it goes on from 1.3 to 3 without jumping
  // back.
  slide_->stop();
  slide_->setStartValue(highlight_);
  slide_->setEndValue(static_cast<double>(index));
  slide_->start();
}

QSize AuditTabBar::sizeHint() const { return {ui::scaledPixels(this, 560), ui::scaledPixels(this, kTabBarHeight)}; }

QSize AuditTabBar::minimumSizeHint() const { return {ui::scaledPixels(this, 200), ui::scaledPixels(this, kTabBarHeight)}; }

// The position may lie between two tabs. With four tabs over 400 pixels, position 1 starts 100
// pixels in; right to left it is mirrored to 4 - 1 - 1 = 2 and starts at 200.
QRectF AuditTabBar::segmentAt(double position) const {
  const double inset = ui::scaled(this, kInset);
  const QRectF inner = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // At least one segment is assumed, so a bar without tabs does not divide by zero.
  const double width = inner.width() / std::max(1, count());
  const double start = layoutDirection() == Qt::RightToLeft ? count() - 1 - position : position;
  return {inner.left() + start * width, inner.top(), width, inner.height()};
}

// Rounded outwards to whole pixels, so neighbouring rectangles may overlap by a pixel.
QRect AuditTabBar::segmentRect(int index) const { return segmentAt(index).toAlignedRect(); }

void AuditTabBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = ui::scaled(this, kRadius);
  painter.setPen(QPen(QColor::fromRgba(kBorder), 1));
  painter.setBrush(Qt::white);
  // The half pixel puts the one-pixel border on whole pixels and inside the widget, where it is
  // neither blurred nor cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  // Painted before the labels, which have to lie on top of it.
  const QRectF highlight = segmentAt(highlight_);
  QLinearGradient gradient(highlight.topLeft(), highlight.bottomRight());
  gradient.setColorAt(0, QColor::fromRgba(ui::colors::ink));
  gradient.setColorAt(1, QColor::fromRgba(kGradientEnd));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(highlight, radius - 3, radius - 3);

  const QFont labelFont = ui::scaledFont(this, kLabelPixels, 700);
  QFont iconFont(ui::Icons::family());
  iconFont.setPixelSize(ui::scaledPixels(this, kIconPixels));
  const double gap = ui::scaled(this, kGap);
  for (int index = 0; index < count(); ++index) {
    const QRectF segment = segmentAt(index);
    // This follows the chosen index and not the sliding highlight, so the colours switch as soon
    // as a tab is chosen.
    const bool chosen = index == current_;
    const QString glyph = ui::glyph(tabs_[index].icon);
    const QFontMetricsF iconMetrics(iconFont);
    const QFontMetricsF labelMetrics(labelFont);
    const double iconWidth = iconMetrics.horizontalAdvance(glyph);
    // One gap lies between icon and label and one at either side. A segment of 120 with an icon of
    // 15 and a gap of 8 leaves 120 - 15 - 24 = 81 for the label.
    const double room = segment.width() - iconWidth - gap - 2 * gap;
    const QString label = labelMetrics.elidedText(tabs_[index].label, Qt::ElideRight, std::max(0.0, room));
    const double total = iconWidth + gap + labelMetrics.horizontalAdvance(label);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Icon, gap and label are centred as one group, and x is its left edge in both directions;
    // right to left, the icon takes the right end.
    double x = segment.center().x() - total / 2;
    const QRectF iconBox(rightToLeft ? x + total - iconWidth : x, segment.top(), iconWidth, segment.height());
    const QRectF labelBox(rightToLeft ? x : x + iconWidth + gap, segment.top(), total - iconWidth - gap,
                          segment.height());
    painter.setFont(iconFont);
    painter.setPen(chosen ? QColor(Qt::white) : QColor::fromRgba(ui::colors::muted));
    painter.drawText(iconBox, Qt::AlignCenter, glyph);
    painter.setFont(labelFont);
    painter.setPen(chosen ? QColor(Qt::white) : QColor::fromRgba(ui::colors::ink));
    painter.drawText(labelBox, Qt::AlignCenter, label);
  }
  if (hasFocus()) {
    const double ring = ui::scaled(this, 2);
    // The radius shrinks by as much as the edge moves in, which keeps the ring's corners parallel
    // to the highlight's.
    const QRectF edge = segmentAt(current_).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    ui::paintFocusRing(painter, this, edge, radius - 3 - ring / 2);
  }
}

void AuditTabBar::mouseReleaseEvent(QMouseEvent* event) {
  for (int index = 0; index < count(); ++index) {
    if (segmentAt(index).contains(event->position()) && index != current_) {
      choose(index);
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void AuditTabBar::keyPressEvent(QKeyEvent* event) {
  const int step = KeyActivation::readingStep(*event, layoutDirection());
  // Keys that make no step go to the base class, so they keep their usual effect.
  if (step == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int next = current_ + step;
  // There is no wrapping round: at either end the key is used up and the choice stays.
  if (next >= 0 && next < count()) {
    choose(next);
  }
}

// The choice is set before the signal, so a listener that reads current() gets the new tab. The
// signal is sent even if setCurrent ignored the index, so callers pass only a valid index that
// differs from the current one.
void AuditTabBar::choose(int index) {
  setCurrent(index);
  emit tabChosen(index);
}
