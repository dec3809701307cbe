#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "application_library.h"
#include "engine/view_controller.h"
#include "engine_view.h"
#include "plugin_registry_impl.h"

namespace engine {

class EngineImpl final : public Engine {
 public:
  EngineImpl(QString applicationLibraryPath, std::string assetsPath, std::vector<std::string> arguments);
  ~EngineImpl() override;

  bool isLoaded() const { return library_.isLoaded(); }
  const QString& loadError() const { return library_.errorString(); }

  PluginRegistry& pluginRegistry() override { return registry_; }
  void setNextFrameCallback(std::function<void()> callback) override;
  void reloadSystemFonts() override;

  // Runs the application's entry on the next turn of the event loop, so the host
  // registers every plugin before the application's start-up code can look one up.
  void startApplication(EngineView* view);
  void scheduleFrame();

 private:
  void runApplicationEntry();
  void drawFrame();

  ApplicationLibrary library_;
  std::string assetsPath_;
  std::vector<std::string> arguments_;
  PluginRegistryImpl registry_;
  QPointer<EngineView> view_;
  bool applicationStarted_ = false;
  std::vector<std::function<void()>> nextFrameCallbacks_;
};

}  // namespace engine
