#pragma once

// The contract between the engine and the application library ("data/app.so"):
// one exported C entry that builds the application's root view, and one that
// releases it, so that what the application allocates is also freed by it.

namespace engine {
class PluginRegistry;
}

extern "C" {

struct EngineAppContext {
  int argumentCount;
  const char* const* arguments;  // UTF-8, the program's own name excluded
  engine::PluginRegistry* pluginRegistry;
  const char* assetsPath;  // absolute path of the assets folder
};

// Answers the root view (a QWidget*), or null when the application cannot start. A root
// view whose property "engineFirstFrameDeferred" is true still has start-up work to do:
// its first frame (and so the window) waits for its signal firstFrameReady().
typedef void* (*EngineAppCreateRootView)(const EngineAppContext* context);
typedef void (*EngineAppReleaseRootView)(void* rootView);
}

#define ENGINE_APP_CREATE_ROOT_VIEW_SYMBOL "engine_app_create_root_view"
#define ENGINE_APP_RELEASE_ROOT_VIEW_SYMBOL "engine_app_release_root_view"
