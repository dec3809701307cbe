/*
 * Declares the plugin's name and the C entry that takes the host's registrar.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kConnectivityPluginName = "connectivity";

extern "C" ZZ_PLUGIN_EXPORT void ConnectivityPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
