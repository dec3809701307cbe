#include "ui/toggle_switch.h"

#include <QPainter>

#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"

namespace {
// The track's natural size at zoom 1; the knob is inset by a tenth of its height.
constexpr double kTrackWidth = 40;
constexpr double kTrackHeight = 22;
}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  KeyActivation::install(this, Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const {
  // A ring of focus room around the track.
  return {ui::scaledPixels(this, kTrackWidth + 4), ui::scaledPixels(this, kTrackHeight + 4)};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double trackWidth = ui::scaled(this, kTrackWidth);
  const double trackHeight = ui::scaled(this, kTrackHeight);
  const QRectF track(QPointF((width() - trackWidth) / 2, (height() - trackHeight) / 2),
                     QSizeF(trackWidth, trackHeight));
  QColor fill = QColor::fromRgba(isChecked() ? ui::colors::brand : ui::colors::ringRest);
  if (!isEnabled()) {
    fill.setAlphaF(0.45);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
  if (hasFocus()) {
    ui::paintFocusRing(painter, this, track, trackHeight / 2);
  }

  const double inset = trackHeight / 10;
  const double knob = trackHeight - 2 * inset;
  // On means the knob at the end a reader reaches last: the right in English, the left in Arabic.
  const bool knobRight = isChecked() == (layoutDirection() == Qt::LeftToRight);
  const double x = knobRight ? track.right() - inset - knob : track.left() + inset;
  painter.setBrush(QColor::fromRgba(ui::colors::onFill));
  painter.drawEllipse(QRectF(x, track.top() + inset, knob, knob));
}
