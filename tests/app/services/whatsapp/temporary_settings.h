#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Gives the settings store a folder of its own for one test executable. Make it before
// anything opens the store.
class TemporarySettings {
 public:
  TemporarySettings() {
    qputenv("XDG_DATA_HOME", folder_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
  }

 private:
  QTemporaryDir folder_;
};
