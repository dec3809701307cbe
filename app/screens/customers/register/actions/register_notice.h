#pragma once

#include <QString>

// A message the register shows for a while after one of its actions; the screen
// chooses how it looks by its tone.
struct RegisterNotice {
  enum class Tone { Success, Warning, Error, Plain };

  QString text;
  Tone tone = Tone::Plain;
  int milliseconds = 4000;

  bool operator==(const RegisterNotice&) const = default;
};
