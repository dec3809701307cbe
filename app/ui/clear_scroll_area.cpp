#include "ui/clear_scroll_area.h"

ClearScrollArea::ClearScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setProperty("kind", QStringLiteral("transparent"));
  content->setProperty("kind", QStringLiteral("transparent"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  setWidget(content);
}
