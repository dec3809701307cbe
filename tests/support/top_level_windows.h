#pragma once

#include <QWidget>

// The application's top-level windows as a screen test meets them: a dialog a screen
// opened, found by its object name, and all of them closed between tests.
class TopLevelWindows {
 public:
  // The visible top-level window named `objectName` if it is a `Widget`; null otherwise.
  // Inside QTRY_VERIFY it waits for a dialog that opens later.
  template <typename Widget>
  static Widget* visible(const char* objectName) {
    return qobject_cast<Widget*>(find(objectName));
  }

  // Closes and deletes every top-level window, so that the next test starts with none.
  static void closeAll();

 private:
  static QWidget* find(const char* objectName);
};
