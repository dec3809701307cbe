/*
 * Draws a push button entirely from its look, leaving QPushButton the input and the state. A click
 * from the mouse or a key ends in the one clicked connection, which runs the stored action. Action
 * and busy flag together decide whether the widget is enabled, and painting reads the flag too,
 * because a busy button is disabled yet keeps its own colours. A paint lays down the body first,
 * then either the arc or the icon and label. Sizes are scaled at each use and never stored, so a
 * zoom change needs only a new layout and a repaint.
 */
#include "ui/kit_button.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

constexpr int kSpinnerTurnMilliseconds = 900;
constexpr double kSpinnerSize = 20;
constexpr double kSpinnerStroke = 2.4;

// The toolkit's disabled look: ink at low opacity, whatever the button's own colours.
constexpr double kDisabledFillPercent = 12;
constexpr double kDisabledContentPercent = 38;
// A pressed or hovered button lays its content colour thinly over itself.
constexpr double kHoverPercent = 8;
constexpr double kPressedPercent = 14;

}  // namespace

KitButton::KitButton(const QString& label, const ButtonLook& look, std::optional<ui::Icon> icon, QWidget* parent)
    : QPushButton(label, parent), look_(look), icon_(icon), spin_(new QVariantAnimation(this)) {
  setCursor(Qt::PointingHandCursor);
  // Makes Qt repaint when the pointer enters or leaves; without it the hover tint of paintBody,
  // which asks underMouse(), could come or go late.
  setAttribute(Qt::WA_Hover);
  setAccessibleName(label);
  spin_->setStartValue(0);
  spin_->setEndValue(360);
  spin_->setDuration(kSpinnerTurnMilliseconds);
  // Turns until stopped. The value runs evenly from 0 to 360, so 225 ms into a turn of 900 it is
  // 90, and the jump from 360 back to 0 does not show.
  spin_->setLoopCount(-1);
  connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  // The action is read at the click, so setAction can replace it without connecting again. The
  // test matters because calling an empty std::function throws.
  connect(this, &QPushButton::clicked, this, [this] {
    if (action_) {
      action_();
    }
  });
}

void KitButton::setAction(std::function<void()> action) {
  action_ = std::move(action);
  // An action given while busy does not enable the button early: setBusy(false) does that later.
  // An empty action disables it.
  setEnabled(action_ && !busy_);
}

void KitButton::setBusy(bool busy) {
  busy_ = busy;
  setEnabled(!busy && action_);
  if (busy) {
    // Starting an animation that already runs does nothing, so a repeated setBusy(true) does not
    // make the arc jump.
    spin_->start();
  } else {
    spin_->stop();
  }
  update();
}

QFont KitButton::labelFont() const { return ui::scaledFont(this, look_.textPixels, look_.weight); }

// Ignores the busy state, so the button keeps its width while the arc replaces the label. The
// width is rounded up, since a lost fraction would elide the label: padding 16, text 60.2, icon 18
// and gap 8 give 32 + 60.2 + 26 = 118.2, hence 119.
QSize KitButton::sizeHint() const {
  const double height = ui::scaled(this, look_.minHeight);
  if (text().isEmpty()) {
    return QSize(static_cast<int>(std::lround(height)), static_cast<int>(std::lround(height)));
  }
  double width = 2 * ui::scaled(this, look_.padding) + QFontMetricsF(labelFont()).horizontalAdvance(text());
  if (icon_) {
    width += ui::scaled(this, look_.iconPixels + look_.gap);
  }
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::lround(height)));
}

QSize KitButton::minimumSizeHint() const { return sizeHint(); }

void KitButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter and the like
  // go on to QPushButton. Returning without the base call leaves the event accepted, so a dialog's
  // default button does not get the same key.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (isEnabled()) {
      click();
    }
    return;
  }
  QPushButton::keyPressEvent(event);
}

void KitButton::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Any other reason, such as a click or the window becoming active again, clears the flag. It is
  // not reset when the focus leaves, so paintBody tests hasFocus() along with it.
  keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  QPushButton::focusInEvent(event);
}

void KitButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
    updateGeometry();  // the zoom changed: so did the label's room
  }
}

void KitButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen strokes half its width to each side of the path, so a border of 2 needs the body moved
  // in by 1 or its outer half would be cut off at the widget's edge.
  const double half = look_.border ? ui::scaled(this, look_.borderWidth) / 2 : 0;
  const QRectF body = QRectF(rect()).adjusted(half, half, -half, -half);
  paintBody(painter, body);

  const bool enabled = isEnabled() || busy_;
  const QColor content = enabled ? look_.content : ui::withAlpha(ui::colors::ink, kDisabledContentPercent);
  if (busy_) {
    const double side = ui::scaled(this, kSpinnerSize);
    QRectF box(0, 0, side, side);
    box.moveCenter(body.center());
    ui::paintSpinner(painter, box, spin_->currentValue().toInt(), content, ui::scaled(this, kSpinnerStroke));
    return;
  }
  paintContent(painter, body, content);
}

void KitButton::paintBody(QPainter& painter, const QRectF& body) const {
  const double radius = ui::scaled(this, look_.radius);
  const bool enabled = isEnabled() || busy_;
  QColor fill = look_.fill.value_or(Qt::transparent);
  // Only a look with a fill gets the grey ground; one without stays transparent, so disabling it
  // does not make a box appear.
  if (!enabled && look_.fill) {
    fill = ui::withAlpha(ui::colors::ink, kDisabledFillPercent);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(body, radius, radius);
  if (enabled && (isDown() || underMouse() || hasFocus())) {
    // Pressed wins over hover and focus, and the tints never add up: a focused button under the
    // pointer is tinted once, at 8.
    const double percent = isDown() ? kPressedPercent : kHoverPercent;
    painter.setBrush(ui::withAlpha(look_.content.rgba(), percent));
    painter.drawRoundedRect(body, radius, radius);
  }
  if (enabled && hasFocus() && keyboardFocus_) {
    // Inside the edge in the content's colour, which stands out on any fill of the look.
    const double inset = ui::scaled(this, 3);
    painter.setPen(QPen(ui::withAlpha(look_.content.rgba(), 75), ui::scaled(this, 1.5)));
    painter.setBrush(Qt::NoBrush);
    // The corner shrinks with the inset to keep the ring parallel to the edge: radius 12 less 3
    // gives 9. The limit at zero stops a nearly square look from asking for a negative radius.
    painter.drawRoundedRect(body.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius - inset),
                            std::max(0.0, radius - inset));
    painter.setPen(Qt::NoPen);
  }
  if (look_.border) {
    const QColor border = enabled ? *look_.border : ui::withAlpha(ui::colors::ink, kDisabledFillPercent);
    painter.setPen(QPen(border, ui::scaled(this, look_.borderWidth)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, radius, radius);
  }
}

void KitButton::paintContent(QPainter& painter, const QRectF& body, const QColor& content) const {
  const double iconSide = ui::scaled(this, look_.iconPixels);
  if (text().isEmpty()) {
    paintIcon(painter, body, content);
    return;
  }
  const QFont font = labelFont();
  const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
  const double gap = ui::scaled(this, look_.gap);
  // Capped at the body, so a long label gives way and not the icon: text 90, icon 18 and gap 8
  // want 116, but a body of 100 leaves the label 74, and it is elided to that.
  const double contentWidth = std::min(body.width(), textWidth + (icon_ ? iconSide + gap : 0));
  // Icon then label in reading order: the icon stands at the right in a right-to-left page.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  double x = body.center().x() - contentWidth / 2;
  QRectF label(x, body.top(), contentWidth, body.height());
  if (icon_) {
    const QRectF iconBox(rightToLeft ? x + contentWidth - iconSide : x, body.top(), iconSide, body.height());
    paintIcon(painter, iconBox, content);
    label.setWidth(contentWidth - iconSide - gap);
    // With the icon at the right the label already starts at x; only left-to-right has to move it
    // past the icon and the gap.
    if (!rightToLeft) {
      label.moveLeft(x + iconSide + gap);
    }
  }
  painter.setFont(font);
  painter.setPen(content);
  painter.drawText(label, Qt::AlignCenter, QFontMetricsF(font).elidedText(text(), Qt::ElideRight, label.width()));
}

void KitButton::paintIcon(QPainter& painter, const QRectF& box, const QColor& color) const {
  if (!icon_) {
    return;
  }
  painter.save();
  if (look_.mirrorIcon && layoutDirection() == Qt::RightToLeft) {
    const double centre = box.center().x();
    // Together with the scale this maps x to 2 * centre - x, a flip about the box's own middle:
    // with the centre at 30, a point at 20 lands on 40. The save and restore around it keep the
    // label, painted next, from being flipped too.
    painter.translate(2 * centre, 0);
    painter.scale(-1, 1);
  }
  ui::paintGlyph(painter, box, *icon_, color, ui::scaled(this, look_.iconPixels));
  painter.restore();
}
