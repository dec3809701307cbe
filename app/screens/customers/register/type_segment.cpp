/*
 * Draws a row of labelled segments with a raised box behind the current one, and reports the
 * user's choice. A click or an arrow key leaves current_ alone and calls onChanged_; the switch
 * moves once setCurrent is called. The slide then drives raisedAt_, a fractional segment index,
 * and repaints at each step. Painting, clicks and tooltips all take their places from segmentRect,
 * so they agree in both layout directions.
 */
#include "screens/customers/register/type_segment.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVariantAnimation>

#include "l10n/localizer.h"
#include "screens/customers/register/register_filters.h"
#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"

namespace {

constexpr double kSegmentHeight = 40;
constexpr double kInset = 4;
constexpr double kSegmentPadding = 12;
constexpr double kSegmentIcon = 14;
constexpr double kSegmentTextPixels = 12.5;

ui::Icon iconOf(const QString& type) {
  if (type == RegisterFilters::kPrescriptionCustomers) {
    return ui::Icon::FileText;
  }
  return type == RegisterFilters::kRepairingCustomers ? ui::Icon::Wrench : ui::Icon::Users;
}

}  // namespace

// types_ is declared before current_, so it is already filled when current_ takes its first entry.
// The click and key handlers call onChanged_ without a test, so it must hold a function.
TypeSegment::TypeSegment(QStringList types, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent),
      types_(std::move(types)),
      onChanged_(std::move(onChanged)),
      current_(types_.value(0)),
      slide_(new QVariantAnimation(this)) {
  setCursor(Qt::PointingHandCursor);
  // Only Tab gives the focus, so a click leaves no ring behind.
  setFocusPolicy(Qt::TabFocus);
  slide_->setDuration(kSlideMsecs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    raisedAt_ = value.toDouble();
    update();
  });
}

void TypeSegment::setCurrent(const QString& type) {
  if (type == current_) {
    return;
  }
  current_ = type;
  // A type that isn't in the list has index -1, which max turns into the first segment.
  const double target = std::max<qsizetype>(0, types_.indexOf(type));
  slide_->stop();
  if (isVisible()) {
    // Starts from where the box is now, even in the middle of a slide: stopped at 0.4 and sent to
    // segment 2, it runs from 0.4 to 2 without a jump.
    slide_->setStartValue(raisedAt_);
    slide_->setEndValue(target);
    slide_->start();
  } else {
    raisedAt_ = target;
  }
  update();
}

// The three record types have label keys of their own; any other type, like the tooltips in event,
// uses its text as the key.
QString TypeSegment::labelOf(const QString& type) const {
  if (type == RegisterFilters::kAllCustomers) {
    return l10n::text("cs_type_all");
  }
  if (type == RegisterFilters::kPrescriptionCustomers) {
    return l10n::text("cs_type_rx");
  }
  if (type == RegisterFilters::kRepairingCustomers) {
    return l10n::text("cs_type_repair");
  }
  return l10n::text(type.toUtf8().constData());
}

// Measured with the font paintEvent draws with; change both together, or labels no longer fit
// their segments.
double TypeSegment::segmentWidth(int index) const {
  const QFont font = ui::scaledFont(this, kSegmentTextPixels, 700);
  return QFontMetricsF(font).horizontalAdvance(labelOf(types_.value(index))) +
         ui::scaled(this, 2 * kSegmentPadding + kSegmentIcon + 6);
}

// Widths differ by label, so the offset adds up the segments before this one. Right to left, it
// counts from the right edge: in a width of 300, offset 4 and a segment of 90 give x = 206.
QRectF TypeSegment::segmentRect(int index) const {
  const double inset = ui::scaled(this, kInset);
  double offset = inset;
  for (int i = 0; i < index; ++i) {
    offset += segmentWidth(i);
  }
  const double width = segmentWidth(index);
  const double x = layoutDirection() == Qt::RightToLeft ? this->width() - offset - width : offset;
  return {x, inset, width, height() - 2 * inset};
}

QSize TypeSegment::sizeHint() const {
  double width = 2 * ui::scaled(this, kInset);
  for (int i = 0; i < types_.size(); ++i) {
    width += segmentWidth(i);
  }
  // Rounded up, so the last segment doesn't lose a fraction of a pixel.
  return {static_cast<int>(std::ceil(width)), ui::scaledPixels(this, kSegmentHeight)};
}

void TypeSegment::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xF1, 0xF5, 0xF9));
  painter.drawRoundedRect(track, 10, 10);
  // The raised look, between the two segments it slides across.
  const int lower = static_cast<int>(std::floor(raisedAt_));
  // At raisedAt_ 1.25, lower is 1 and share 0.25: the box has a quarter of the way behind it from
  // segment 1 to 2, in place and in width.
  const double share = raisedAt_ - lower;
  const QRectF from = segmentRect(lower);
  // The last segment has no neighbour after it, so min keeps the index there.
  const QRectF to = segmentRect(std::min<int>(lower + 1, static_cast<int>(types_.size()) - 1));
  const QRectF raised(from.x() + (to.x() - from.x()) * share, from.y(), from.width() + (to.width() - from.width()) * share,
                      from.height());
  ui::paintSoftShadow(painter, raised, 8, QColor(15, 23, 42, 40), QPointF(0, 1), 6);
  painter.setBrush(QColor::fromRgba(ui::colors::surface));
  painter.drawRoundedRect(raised, 8, 8);
  painter.setFont(ui::scaledFont(this, kSegmentTextPixels, 700));
  for (int i = 0; i < types_.size(); ++i) {
    // The colours follow current_ at once, while the raised box may still be on its way.
    const bool current = types_[i] == current_;
    const double padding = ui::scaled(this, kSegmentPadding);
    const QRectF segment = segmentRect(i).adjusted(padding, 0, -padding, 0);
    const double icon = ui::scaled(this, kSegmentIcon);
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    // The icon stands where reading starts, and the label is centred in what remains.
    const QRectF iconBox = mirrored ? QRectF(segment.right() - icon, segment.top(), icon, segment.height())
                                    : QRectF(segment.left(), segment.top(), icon, segment.height());
    ui::paintGlyph(painter, iconBox, iconOf(types_[i]),
                   QColor::fromRgba(current ? ui::colors::accent : ui::colors::muted), icon * 0.9);
    painter.setPen(QColor::fromRgba(current ? ui::colors::ink : ui::colors::muted));
    const QRectF label = mirrored ? segment.adjusted(0, 0, -(icon + 6), 0) : segment.adjusted(icon + 6, 0, 0, 0);
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignHCenter, labelOf(types_[i]));
  }
  if (hasFocus()) {
    // The ring follows the raised box, also during a slide.
    const double ring = ui::scaled(this, 2);
    ui::paintFocusRing(painter, this, raised.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), 8 - ring / 2);
  }
}

void TypeSegment::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < types_.size(); ++i) {
    if (segmentRect(i).contains(event->position()) && types_[i] != current_) {
      onChanged_(types_[i]);
      return;
    }
  }
}

void TypeSegment::keyPressEvent(QKeyEvent* event) {
  const int step = KeyActivation::readingStep(*event, layoutDirection());
  // The key isn't one for the switch; QWidget ignores it, so the parent gets its turn.
  if (step == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const qsizetype next = types_.indexOf(current_) + step;
  // There is no wrap-around: a step beyond either end does nothing.
  if (next >= 0 && next < types_.size()) {
    onChanged_(types_[next]);
  }
}

bool TypeSegment::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    for (int i = 0; i < types_.size(); ++i) {
      if (segmentRect(i).contains(help->pos())) {
        QToolTip::showText(help->globalPos(), l10n::text(types_[i].toUtf8().constData()), this);
        // True ends the handling here; between the segments and the edge, QWidget takes the event.
        return true;
      }
    }
  }
  return QWidget::event(event);
}
