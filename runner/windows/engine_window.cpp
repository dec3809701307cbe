#include "engine_window.h"

#include <optional>

#include "plugin_registrant.h"

EngineWindow::EngineWindow(const engine::EngineProject& project) : project_(project) {}

// The base destructor can no longer reach OnDestroyed of this class, so the
// engine is released here, before the native window goes.
EngineWindow::~EngineWindow() { view_controller_.reset(); }

bool EngineWindow::OnCreated() {
  if (!Win32Window::OnCreated()) return false;

  const RECT frame = ClientRect();
  view_controller_ = engine::ViewController::create(frame.right - frame.left, frame.bottom - frame.top, project_);
  if (!view_controller_ || view_controller_->engine() == nullptr || view_controller_->view() == nullptr) return false;

  engine::Engine* engine = view_controller_->engine();
  RegisterAllPlugins(&engine->pluginRegistry());
  SetContentWindow(static_cast<HWND>(view_controller_->view()->nativeWindow()));

  // Hidden until the application has something on screen, so the user never sees an empty frame.
  engine->setNextFrameCallback([this] { ShowNormal(); });
  view_controller_->forceRedraw();
  return true;
}

void EngineWindow::OnDestroyed() { view_controller_.reset(); }

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (view_controller_) {
    const std::optional<std::intptr_t> handled =
        view_controller_->handleTopLevelWindowProc(window, message, wparam, lparam);
    if (handled) return *handled;
  }

  if (message == WM_FONTCHANGE && view_controller_) view_controller_->engine()->reloadSystemFonts();

  return Win32Window::HandleMessage(window, message, wparam, lparam);
}
