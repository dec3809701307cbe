#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/engine_project.h"
#include "engine/export.h"
#include "engine/plugin_registry.h"

namespace engine {

// The platform's window handle: an HWND on Windows, a QWidget* elsewhere.
using NativeWindow = void*;

class Engine {
 public:
  virtual ~Engine() = default;

  virtual PluginRegistry& pluginRegistry() = 0;
  // Called once, on the main thread, after the next frame has been drawn.
  virtual void setNextFrameCallback(std::function<void()> callback) = 0;
  virtual void reloadSystemFonts() = 0;
};

class View {
 public:
  virtual ~View() = default;
  virtual NativeWindow nativeWindow() const = 0;
};

// Owns the engine and its view. Releasing the controller shuts both down.
class ViewController {
 public:
  virtual ~ViewController() = default;

  // Starts the engine: loads the application library named by the project and asks it
  // for its root view. The controller comes without engine or view when that fails.
  static ENGINE_EXPORT std::unique_ptr<ViewController> create(int width, int height, const EngineProject& project);

  virtual Engine* engine() = 0;
  virtual View* view() = 0;
  virtual void forceRedraw() = 0;

  // Offers a top-level window message to the engine first; a value means the engine handled it.
  virtual std::optional<std::intptr_t> handleTopLevelWindowProc(NativeWindow window, unsigned message,
                                                                std::uintptr_t wparam, std::intptr_t lparam) = 0;
};

}  // namespace engine
