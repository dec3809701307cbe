#pragma once

#include <QPointer>

#include "audio_player/audio_player.h"

class QMediaPlayer;

namespace plugins {

// Plays through Qt Multimedia. The player, and with it the audio device, is made on
// the first sound only, so a program that never plays one never opens a device.
class MediaAudioPlayer final : public AudioPlayer {
 public:
  MediaAudioPlayer() = default;
  MediaAudioPlayer(const MediaAudioPlayer&) = delete;
  MediaAudioPlayer& operator=(const MediaAudioPlayer&) = delete;
  ~MediaAudioPlayer() override;

  void playOnce(const QString& filePath) override;

 private:
  QMediaPlayer& player();

  QPointer<QMediaPlayer> player_;
};

}  // namespace plugins
