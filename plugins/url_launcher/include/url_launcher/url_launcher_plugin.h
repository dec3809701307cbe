/*
 * Declares the URL launcher plugin's C-linkage entry point and the name it registers under.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kUrlLauncherPluginName = "url_launcher";

extern "C" ZZ_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
