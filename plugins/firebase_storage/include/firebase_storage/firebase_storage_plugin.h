/*
 * Declares the storage plugin's name and its registration entry, which has C linkage.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kFirebaseStoragePluginName = "firebase_storage";

extern "C" ZZ_PLUGIN_EXPORT void FirebaseStoragePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
