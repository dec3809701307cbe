#include "media_audio_player.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QUrl>

namespace plugins {

MediaAudioPlayer::~MediaAudioPlayer() {
  delete player_;
}

void MediaAudioPlayer::playOnce(const QString& filePath) {
  QMediaPlayer& mediaPlayer = player();
  mediaPlayer.stop();
  mediaPlayer.setSource(QUrl::fromLocalFile(filePath));
  mediaPlayer.play();
}

QMediaPlayer& MediaAudioPlayer::player() {
  if (player_.isNull()) {
    // Owned by the application, so the player is gone before Qt Multimedia shuts
    // down even when this service outlives the application object.
    auto* mediaPlayer = new QMediaPlayer(QCoreApplication::instance());
    mediaPlayer->setAudioOutput(new QAudioOutput(mediaPlayer));
    player_ = mediaPlayer;
  }
  return *player_;
}

}  // namespace plugins
