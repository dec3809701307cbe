/*
 * Walks Qt's top-level widgets to close them all or find a visible one by name.
 */
#include "top_level_windows.h"

#include <QApplication>
#include <QTest>

void TopLevelWindows::closeAll() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    window->close();
    // Deletion is queued because close() alone may just hide the window.
    window->deleteLater();
  }
  // Lets the deletions run before the next test.
  QTest::qWait(10);
}

QWidget* TopLevelWindows::find(const char* objectName) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(objectName) && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}
