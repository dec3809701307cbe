#include "screens/inventory/inventory_report/perf_category_line.h"

#include <QKeyEvent>
#include <QMouseEvent>

PerfCategoryLine::PerfCategoryLine(std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void PerfCategoryLine::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    onTap_();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void PerfCategoryLine::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    onTap_();
    return;
  }
  QFrame::keyPressEvent(event);
}
