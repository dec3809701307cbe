#pragma once

#include <memory>

#include "engine/engine_project.h"
#include "engine/view_controller.h"
#include "win32_window.h"

// The main window: its child is the engine's view. Creating the native window
// starts the engine and registers the plugins; the window shows itself once the
// engine has drawn its first frame.
class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(const engine::EngineProject& project);
  ~EngineWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnCreated() override;
  void OnDestroyed() override;

 private:
  engine::EngineProject project_;
  std::unique_ptr<engine::ViewController> view_controller_;
};
