#pragma once

#include <QString>

// File names built from outside values (a customer's name, an item's code), made safe to
// put inside a chosen folder: the result names a file in that folder and nowhere else.
class SafeFileName {
 public:
  // `name` with every "/", "\" and control character replaced by "_" and every ".."
  // taken apart; `fallback` when nothing is left.
  static QString clean(const QString& name, const QString& fallback);
};
