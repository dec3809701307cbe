/*
 * Declares the share plugin's C-linkage entry point and the name it registers under.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kSharePluginName = "share";

extern "C" ZZ_PLUGIN_EXPORT void SharePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
