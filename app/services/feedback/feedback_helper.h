#pragma once

#include <QFuture>
#include <QString>

namespace plugins {
class AudioPlayer;
}

// The signal a user gets the moment a scanned barcode is matched to an item: a short
// beep. Desktops have no haptic engine to tap, so the beep is the whole signal there.
class FeedbackHelper {
 public:
  // The sound among the application's assets.
  static constexpr const char* kBeepAsset = "sounds/beep.mp3";

  // Starts the beep, or starts it again from its beginning when it is still playing, so
  // two quick matches never sound twice over each other. A sound that cannot be played
  // only writes "Sound error: " and why to the console: the caller's work goes on.
  // The answer is already finished once the sound has started (or failed); callers do
  // not wait for it. `player` is the audio plugin's, one for the whole process, which
  // opens the audio device on its first sound only; null where no plugin publishes one.
  static QFuture<void> success(plugins::AudioPlayer* player);

 private:
  static void play(plugins::AudioPlayer* player);
};
