/*
 * Runs one callback for a left button release inside the frame and for the activation keys
 * installed in the constructor, and draws a ring over the frame's own painting while it has the
 * focus.
 */
#include "screens/inventory/inventory_report/perf_category_line.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/key_activation.h"
#include "ui/painting.h"

// onTap must hold a callable, since both ways in call it without a test.
PerfCategoryLine::PerfCategoryLine(std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  KeyActivation::install(this, [this] { onTap_(); });
}

void PerfCategoryLine::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged away and let go outside the line is no tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    onTap_();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void PerfCategoryLine::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (hasFocus()) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double ring = ui::scaled(this, 2);
    const double radius = ui::scaled(this, 10);
    ui::paintFocusRing(painter, this, QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), radius);
  }
}
