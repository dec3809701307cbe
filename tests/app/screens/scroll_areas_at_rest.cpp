/*
 * Looks through the scroll areas below a widget and describes each mismatch between content,
 * viewport and scroll bar, changing nothing on the way.
 */
#include "scroll_areas_at_rest.h"

#include <QScrollArea>
#include <QScrollBar>

QStringList scrollAreasNotAtRest(const QWidget* root) {
  QStringList faults;
  for (const QScrollArea* area : root->findChildren<QScrollArea*>()) {
    const QWidget* content = area->widget();
    // Content that is not resizable keeps its own width, so a difference there is no fault.
    if (content == nullptr || !area->isVisible() || !area->widgetResizable()) {
      continue;
    }
    const QString name = QString::fromLatin1(content->metaObject()->className());
    if (content->width() != area->viewport()->width()) {
      faults << QStringLiteral("%1 is %2 wide in a viewport of %3")
                    .arg(name)
                    .arg(content->width())
                    .arg(area->viewport()->width());
    }
    const QScrollBar* bar = area->verticalScrollBar();
    // Under the other policies the bar's visibility does not depend on the range.
    if (area->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->isVisible() != (bar->maximum() > 0)) {
      faults << QStringLiteral("%1's scroll bar is %2 over a range of %3")
                    .arg(name, bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                    .arg(bar->maximum());
    }
  }
  return faults;
}
