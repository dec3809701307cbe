#pragma once

#include <QString>

// Text cut by what a reader sees as one character (a letter with its marks, an emoji,
// a flag), never inside a surrogate pair or before a combining mark.
class Graphemes {
 public:
  // The first `count` characters of `text`, or all of it when shorter.
  static QString leading(const QString& text, int count);
};
