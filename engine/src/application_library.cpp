/*
 * Loads the application library and resolves its two entries; a failed load or a missing entry
 * leaves an error text and isLoaded() false. The two root view methods call straight through the
 * resolved pointers, so isLoaded() must be true before either is used.
 */
#include "application_library.h"

#include <QWidget>

namespace engine {

ApplicationLibrary::ApplicationLibrary(const QString& path) : library_(path) {
  if (!library_.load()) {
    error_ = library_.errorString();
    return;
  }
  create_ = reinterpret_cast<EngineAppCreateRootView>(library_.resolve(ENGINE_APP_CREATE_ROOT_VIEW_SYMBOL));
  release_ = reinterpret_cast<EngineAppReleaseRootView>(library_.resolve(ENGINE_APP_RELEASE_ROOT_VIEW_SYMBOL));
  if (!isLoaded()) {
    error_ = QStringLiteral("the library does not export the application entries");
  }
}

QWidget* ApplicationLibrary::createRootView(const EngineAppContext& context) const {
  return static_cast<QWidget*>(create_(&context));
}

void ApplicationLibrary::releaseRootView(QWidget* rootView) const { release_(rootView); }

}  // namespace engine
