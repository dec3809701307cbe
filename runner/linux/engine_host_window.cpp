/*
 * Creates the engine at the window's current size, then registers the plugins, places the view and
 * requests a frame.
 */
#include "engine_host_window.h"

#include "plugin_registrant.h"

EngineHostWindow::EngineHostWindow(engine::EngineProject project) : project_(std::move(project)) {}

// Reset here because the base destructor can no longer reach this class's onDestroyed().
EngineHostWindow::~EngineHostWindow() { viewController_.reset(); }

bool EngineHostWindow::onCreated() {
  if (!HostWindow::onCreated()) {
    return false;
  }
  viewController_ = engine::ViewController::create(width(), height(), project_);
  engine::Engine* engine = viewController_->engine();
  engine::View* view = viewController_->view();
  if (!engine || !view) {
    return false;
  }
  RegisterAllPlugins(&engine->pluginRegistry());
  setContentWindow(static_cast<QWidget*>(view->nativeWindow()));
  engine->setNextFrameCallback([this] { showNormalWindow(); });
  // Comes after the callback is set, so the frame it asks for can show the window.
  viewController_->forceRedraw();
  return true;
}

void EngineHostWindow::onDestroyed() { viewController_.reset(); }
