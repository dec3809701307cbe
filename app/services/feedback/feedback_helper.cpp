#include "services/feedback/feedback_helper.h"

#include <QFileInfo>
#include <QtDebug>

#include "audio_player/audio_player.h"

QFuture<void> FeedbackHelper::success(plugins::AudioPlayer* player) {
  play(player);
  return QtFuture::makeReadyFuture();
}

void FeedbackHelper::play(plugins::AudioPlayer* player) {
  // The player skips a file it cannot open without a word, so a missing asset is told
  // here, where it can still be named.
  const QFileInfo sound(QStringLiteral("assets:") + QLatin1String(kBeepAsset));
  if (!sound.isFile()) {
    qWarning().noquote() << "Sound error:" << kBeepAsset << "is missing from the assets";
    return;
  }
  if (!player) {
    qWarning().noquote() << "Sound error: no audio player is registered";
    return;
  }
  player->playOnce(sound.absoluteFilePath());
}
