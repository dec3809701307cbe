/*
 * Declares the plugin's name and its registration entry, whose C linkage keeps the symbol name
 * unmangled.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kFirebaseCorePluginName = "firebase_core";

extern "C" ZZ_PLUGIN_EXPORT void FirebaseCorePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
