/*
 * Paints a row of choices under a label and lets the user pick one by mouse or arrow keys.
 * segmentRect is the one source of positions, shared by painting, the focus ring and the click
 * test, so what is drawn and what reacts can't drift apart. Both kinds of input end in choose,
 * which selects and emits chosen, whereas setSelected called from outside only repaints.
 */
#include "segmented.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "calc_colors.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/key_activation.h"
#include "ui/painting.h"

namespace {

constexpr double kStripHeight = 42;
constexpr double kGap = 6;

}  // namespace

Segmented::Segmented(const QString& label, const QStringList& captions, int selected, QWidget* parent)
    : QWidget(parent), label_(new ElidedLabel(label, 1, this)), captions_(captions), selected_(selected) {
  label_->setProperty("role", "label");
  label_->setProperty("tone", "text");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

// The true caption comes first, so chosen(0) means yes and chosen(1) means no.
Segmented* Segmented::yesNo(const QString& label, const QString& trueCaption, const QString& falseCaption,
                            bool value) {
  return new Segmented(label, {trueCaption, falseCaption}, value ? 0 : 1);
}

// The index isn't checked here. One outside the captions simply leaves no segment highlighted and
// no focus ring.
void Segmented::setSelected(int index) {
  if (index != selected_) {
    selected_ = index;
    update();
  }
}

QSize Segmented::sizeHint() const {
  const int labelHeight = label_->sizeHint().height();
  return {label_->sizeHint().width(), labelHeight + 4 + ui::scaledPixels(this, kStripHeight)};
}

QSize Segmented::minimumSizeHint() const {
  // A minimum width of 0 lets a layout squeeze the control; the label and captions are then
  // shortened with an ellipsis.
  return {0, sizeHint().height()};
}

QRect Segmented::stripRect() const {
  const int top = label_->sizeHint().height() + 4;
  return {0, top, width(), ui::scaledPixels(this, kStripHeight)};
}

QRect Segmented::segmentRect(int index) const {
  const QRect strip = stripRect();
  const int count = static_cast<int>(captions_.size());
  const int gap = ui::scaledPixels(this, kGap);
  // With three captions, a gap of 6 and a width of 312, each segment gets (312 - 12) / 3 = 100.
  // The max avoids a division by zero when there are no captions.
  const int each = (strip.width() - gap * (count - 1)) / std::max(count, 1);
  // Right to left, the first caption stands at the right: index 0 of three takes place 2, which
  // starts at 2 * 106 = 212.
  const int place = layoutDirection() == Qt::RightToLeft ? count - 1 - index : index;
  return {strip.left() + place * (each + gap), strip.top(), each, strip.height()};
}

void Segmented::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the label, so it is placed by hand. Its height is the one stripRect counts
  // from.
  label_->setGeometry(0, 0, width(), label_->sizeHint().height());
}

void Segmented::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = ui::scaled(this, 10);
  painter.setFont(ui::scaledFont(this, 13, 700));
  // A caption such as "6/x" keeps its order in Arabic; a word of Arabic still reads as one.
  painter.setLayoutDirection(Qt::LeftToRight);
  for (int i = 0; i < captions_.size(); ++i) {
    // Half a pixel inwards puts the one-pixel outline wholly inside the segment.
    const QRectF box = QRectF(segmentRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool chosen = i == selected_;
    painter.setPen(chosen ? Qt::NoPen : QPen(QColor::fromRgba(ui::colors::fieldBorder), 1));
    painter.setBrush(QColor::fromRgba(chosen ? calc_colors::ink : ui::colors::surfaceTint));
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(QColor::fromRgba(chosen ? calc_colors::white : ui::colors::text));
    const QRectF inner = box.adjusted(6, 0, -6, 0);
    const QString caption =
        painter.fontMetrics().elidedText(captions_.at(i), Qt::ElideRight, static_cast<int>(inner.width()));
    painter.drawText(inner, Qt::AlignCenter, caption);
  }
  if (hasFocus() && selected_ >= 0 && selected_ < captions_.size()) {
    // Inside the chosen segment, so that the strip's edges never cut the ring.
    const double ring = ui::scaled(this, 2);
    const QRectF edge = QRectF(segmentRect(selected_)).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    ui::paintFocusRing(painter, this, edge, radius - ring / 2);
  }
}

void Segmented::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < captions_.size(); ++i) {
    // A release in a gap or on the label picks nothing. A release on the segment already chosen
    // still emits chosen.
    if (segmentRect(i).contains(event->position().toPoint())) {
      choose(i);
      return;
    }
  }
}

void Segmented::keyPressEvent(QKeyEvent* event) {
  const int step = KeyActivation::readingStep(*event, layoutDirection());
  if (step == 0) {
    // Other keys go to the base class, so that a parent can still handle them.
    QWidget::keyPressEvent(event);
    return;
  }
  // The choice stops at the first and last segment instead of wrapping round, and a key pressed
  // there emits nothing.
  const int next = std::clamp(selected_ + step, 0, static_cast<int>(captions_.size()) - 1);
  if (next != selected_) {
    choose(next);
  }
}

void Segmented::choose(int index) {
  // Selecting comes first, so a listener that calls setSelected with another index has the last
  // word.
  setSelected(index);
  emit chosen(index);
}
