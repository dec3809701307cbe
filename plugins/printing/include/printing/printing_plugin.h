/*
 * Declares the printing plugin's C-linkage entry point and the name it registers under.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kPrintingPluginName = "printing";

extern "C" ZZ_PLUGIN_EXPORT void PrintingPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
