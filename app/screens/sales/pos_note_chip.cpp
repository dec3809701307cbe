/*
 * A button for one note value that paints itself whole, with a badge for how many are counted. The
 * constructor sets the text, the accessible name and either the click action or the disabled
 * state. Painting is measured from chip(), the rectangle inside a margin, which leaves room in the
 * widget for shadow, badge and focus ring. paintEvent works from back to front, so the order of
 * its steps decides what covers what.
 */
#include "screens/sales/pos_note_chip.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "screens/sales/pos_ui.h"
#include "l10n/left_to_right.h"
#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

constexpr double kWidth = 92;
constexpr double kHeight = 46;
constexpr double kRadius = 12;
// Room around the chip for the badge, which stands out by this much, and the shadow.
constexpr double kMargin = 7;
constexpr double kInset = 4;
// The outer radius of 12 less the inset of 4, so the inner line's corners run parallel to the
// chip's.
constexpr double kInnerRadius = 8;

}  // namespace

PosNoteChip::PosNoteChip(int count, double denomination, QRgb color, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), count_(count), color_(color) {
  setText(PosUi::whole(denomination));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Enter counts a note as Space does, like any focused button.
  KeyActivation::install(this, Qt::StrongFocus);
  // The badge is only painted, so its count is added to the name here: a 500 note counted three
  // times reads as "500 ×3".
  setAccessibleName(badgeText().isEmpty() ? text() : text() + QLatin1Char(' ') + badgeText());
  // Without an action the chip is for show: disabled, it takes neither clicks nor focus, yet its
  // colours stay the same because paintEvent does not look at the enabled state.
  if (onTap) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, std::move(onTap));
  } else {
    setEnabled(false);
  }
}

// Empty for a count of zero or less, the same test by which paintEvent leaves the badge out.
QString PosNoteChip::badgeText() const {
  return count_ > 0 ? QStringLiteral("\u00D7") + QString::number(count_) : QString();
}

QSize PosNoteChip::sizeHint() const {
  // At zoom 1 this is 92 + 14 = 106 by 46 + 14 = 60.
  return {ui::scaledPixels(this, kWidth + 2 * kMargin), ui::scaledPixels(this, kHeight + 2 * kMargin)};
}

// Placed from the top left corner at a fixed size, so it is centred only while the widget has its
// sizeHint size, which the fixed size policy asks of layouts.
QRectF PosNoteChip::chip() const {
  const double margin = ui::scaled(this, kMargin);
  return {margin, margin, ui::scaled(this, kWidth), ui::scaled(this, kHeight)};
}

void PosNoteChip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = chip();
  const double radius = ui::scaled(this, kRadius);
  ui::paintSoftShadow(painter, body, radius, ui::withAlpha(color_, 28), QPointF(0, ui::scaled(this, 3)),
                      ui::scaled(this, 8));
  QLinearGradient gradient(body.topLeft(), body.bottomRight());
  gradient.setColorAt(0, QColor::fromRgba(color_));
  gradient.setColorAt(1, ui::withAlpha(color_, 78));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(body, radius, radius);
  // The pressed shade lies over the face but under the line and text drawn later; the pen is still
  // off, so it adds no outline.
  if (isDown()) {
    painter.setBrush(ui::withAlpha(ui::colors::shade, 10));
    painter.drawRoundedRect(body, radius, radius);
  }

  const double inset = ui::scaled(this, kInset);
  const QRectF inner = body.adjusted(inset, inset, -inset, -inset);
  painter.setPen(QPen(ui::withAlpha(ui::colors::surface, 45), ui::scaled(this, 1)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(inner, ui::scaled(this, kInnerRadius), ui::scaled(this, kInnerRadius));
  painter.setFont(ui::scaledFont(this, 15, 900));
  painter.setPen(Qt::white);
  painter.drawText(inner, Qt::AlignCenter, text());
  if (count_ > 0) {
    paintBadge(painter, body);
  }
  if (hasFocus()) {
    // In the room the shadow keeps around the chip.
    const double gap = ui::scaled(this, 3);
    // The radius grows with the gap, 12 + 3 = 15 at zoom 1, which keeps the ring parallel to the
    // chip's corners.
    ui::paintFocusRing(painter, this, body.adjusted(-gap, -gap, gap, gap), radius + gap);
  }
}

void PosNoteChip::paintBadge(QPainter& painter, const QRectF& body) const {
  const QFont font = ui::scaledFont(this, 11, 900);
  const QFontMetricsF metrics(font);
  const double height = metrics.height() + ui::scaled(this, 4);
  // Never narrower than it is high, so a short count sits in a circle and a longer one stretches
  // it into a pill.
  const double width = std::max(height, metrics.horizontalAdvance(badgeText()) + ui::scaled(this, 12));
  // At zoom 1 the chip ends at 7 + 92 = 99 and the badge at 106, the widget's own edge, so a
  // longer reach would be cut off.
  const double reach = ui::scaled(this, kMargin);
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // Over the chip's top end corner, standing out by the margin in each direction.
  const QRectF badge(rightToLeft ? body.left() - reach : body.right() + reach - width, body.top() - reach, width,
                     height);
  painter.setBrush(Qt::white);
  painter.setPen(QPen(QColor::fromRgba(color_), ui::scaled(this, 1.5)));
  painter.drawRoundedRect(badge, height / 2, height / 2);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(color_));
  // Keeps the multiplication sign ahead of the digits in a right-to-left layout.
  painter.drawText(badge, Qt::AlignCenter, l10n::leftToRight(badgeText()));
}
