#pragma once

#include <QString>

// A floating message the order form shows, in the order the model reports them.
struct FloatingNote {
  // Green: the backend took it; orange: kept for later or needs the internet; red: a
  // request failed; plain: refused before anything was sent.
  enum class Tone { Green, Orange, Red, Plain };

  static constexpr int kPairMilliseconds = 2000;
  static constexpr int kSaveMilliseconds = 4000;

  QString text;
  Tone tone = Tone::Plain;
  int milliseconds = kSaveMilliseconds;

  bool operator==(const FloatingNote&) const = default;
};
