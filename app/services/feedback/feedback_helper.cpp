#include "services/feedback/feedback_helper.h"

#include <QFileInfo>
#include <QtDebug>

#include "audio_player/audio_player.h"
#include "core/platform_services.h"

QFuture<void> FeedbackHelper::success() {
  play();
  return QtFuture::makeReadyFuture();
}

std::shared_ptr<plugins::AudioPlayer> FeedbackHelper::player() {
  return PlatformServices::get<plugins::AudioPlayer>();
}

void FeedbackHelper::play() {
  // The player skips a file it cannot open without a word, so a missing asset is told
  // here, where it can still be named.
  const QFileInfo sound(QStringLiteral("assets:") + QLatin1String(kBeepAsset));
  if (!sound.isFile()) {
    qWarning().noquote() << "Sound error:" << kBeepAsset << "is missing from the assets";
    return;
  }
  const std::shared_ptr<plugins::AudioPlayer> audio = player();
  if (!audio) {
    qWarning().noquote() << "Sound error: no audio player is registered";
    return;
  }
  audio->playOnce(sound.absoluteFilePath());
}
