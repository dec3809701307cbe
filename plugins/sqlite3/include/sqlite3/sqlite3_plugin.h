/*
 * Declares the sqlite3 plugin's C-linkage entry point and the name it registers under.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kSqlite3PluginName = "sqlite3";

extern "C" ZZ_PLUGIN_EXPORT void Sqlite3PluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
