#pragma once

#include <QString>

namespace plugins {

// Short sounds such as a till's confirmation beep.
class AudioPlayer {
 public:
  static constexpr const char* kInterfaceId = "zz.audio_player.v1";

  virtual ~AudioPlayer() = default;

  // Plays the sound file once from its start, cutting off a sound still playing.
  // Returns at once; a file that cannot be played is silently skipped.
  virtual void playOnce(const QString& filePath) = 0;
};

}  // namespace plugins
