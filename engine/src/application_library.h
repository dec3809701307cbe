#pragma once

#include <QLibrary>
#include <QString>

#include "engine/app_entry.h"

class QWidget;

namespace engine {

// The application library and its two entries. It is never unloaded: Qt objects
// and meta-objects it created may outlive the engine until the process ends.
class ApplicationLibrary {
 public:
  explicit ApplicationLibrary(const QString& path);

  bool isLoaded() const { return create_ && release_; }
  const QString& errorString() const { return error_; }

  QWidget* createRootView(const EngineAppContext& context) const;
  void releaseRootView(QWidget* rootView) const;

 private:
  QLibrary library_;
  EngineAppCreateRootView create_ = nullptr;
  EngineAppReleaseRootView release_ = nullptr;
  QString error_;
};

}  // namespace engine
