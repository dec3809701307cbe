/*
 * Declares the audio player's plugin name and its registration entry with C linkage.
 */
#pragma once

#include "plugins/plugin_export.h"

namespace engine {
class PluginRegistrar;
}

inline constexpr const char* kAudioPlayerPluginName = "audio_player";

extern "C" ZZ_PLUGIN_EXPORT void AudioPlayerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
