/*
 * Declares the Cloud Firestore plugin's name and its registration entry with C linkage.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kCloudFirestorePluginName = "cloud_firestore";

extern "C" ZZ_PLUGIN_EXPORT void CloudFirestorePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
