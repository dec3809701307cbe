#include "ui/clear_scroll_area.h"

ClearScrollArea::ClearScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setProperty("kind", QStringLiteral("transparent"));
  content->setProperty("kind", QStringLiteral("transparent"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // Tab passes through to the content, which the area scrolls into view; the area itself
  // shows nothing that could look focused.
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
  setWidget(content);
}

void ClearScrollArea::release(QWidget* content) {
  QWidget* viewport = content->parentWidget();
  auto* area = viewport != nullptr ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
  if (area != nullptr && area->widget() == content) {
    area->takeWidget();
  }
}
