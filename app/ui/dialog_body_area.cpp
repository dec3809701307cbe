#include "ui/dialog_body_area.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>

DialogBodyArea::DialogBodyArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setProperty("kind", QStringLiteral("dialogBody"));
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  // Not a stop of its own for Tab: the fields inside are; it still scrolls to them.
  setFocusPolicy(Qt::NoFocus);
  setWidget(content);
  connect(qApp, &QApplication::focusChanged, this, &DialogBodyArea::keepFocusInSight);
  content->installEventFilter(this);
}

// The fields inside go after this part of the area, and the focus leaves each as it goes:
// the application must not call back into an area that is no longer whole.
DialogBodyArea::~DialogBodyArea() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

void DialogBodyArea::keepFocusInSight() {
  QWidget* focus = window()->focusWidget();
  if (focus == nullptr || widget() == nullptr || !widget()->isAncestorOf(focus)) {
    return;
  }
  // The whole field, not only its text cursor as ensureWidgetVisible() would have it; its
  // top first where it is taller than the room.
  const QRect place(focus->mapTo(widget(), QPoint(0, 0)), focus->size());
  const int reach = std::min(place.height() / 2 + kFocusMargin, viewport()->height() / 2);
  ensureVisible(place.center().x(), place.top() + std::min(place.height() / 2, viewport()->height() / 2), 0, reach);
}

bool DialogBodyArea::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = QScrollArea::eventFilter(watched, event);
  // A section that comes or goes above the field moves it: it is followed.
  if (watched == widget() && event->type() == QEvent::Resize) {
    keepFocusInSight();
  }
  return handled;
}

void DialogBodyArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  keepFocusInSight();
}

QSize DialogBodyArea::sizeHint() const {
  const QWidget* content = widget();
  if (content == nullptr) {
    return QScrollArea::sizeHint();
  }
  const int width = viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
  const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
  // A layout's height for a width can come out below what its children need at least.
  return {content->sizeHint().width(), std::max(height, content->minimumSizeHint().height())};
}
