/*
 * Hands the registrar to plugins::publishService, with AudioPlayer as the interface and
 * MediaAudioPlayer as its implementation.
 */
#include "audio_player/audio_player_plugin.h"

#include "media_audio_player.h"
#include "plugins/publish_service.h"

void AudioPlayerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishService<plugins::AudioPlayer, plugins::MediaAudioPlayer>(registrar);
}
