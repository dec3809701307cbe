#pragma once

namespace engine {
class PluginRegistry;
}

// Registers every native plugin with the engine, in the fixed order of their
// registration names, before the application's first frame.
void RegisterAllPlugins(engine::PluginRegistry* registry);
