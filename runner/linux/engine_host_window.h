#pragma once

#include <memory>

#include "engine/engine_project.h"
#include "engine/view_controller.h"
#include "host_window.h"

// The host window whose content is the engine's view: it starts the engine,
// registers the plugins and shows itself once the application's first frame is drawn.
class EngineHostWindow final : public HostWindow {
  Q_OBJECT
 public:
  explicit EngineHostWindow(engine::EngineProject project);
  ~EngineHostWindow() override;

  engine::ViewController* viewController() const { return viewController_.get(); }

 protected:
  bool onCreated() override;
  void onDestroyed() override;

 private:
  engine::EngineProject project_;
  std::unique_ptr<engine::ViewController> viewController_;
};
