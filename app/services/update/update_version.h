#pragma once

#include <QString>

// The versions the update check compares: dot-separated whole numbers, with an
// optional build number after a "+" that is never compared.
class UpdateVersion {
 public:
  // The running program's product version without its build number; empty when the
  // version block has none.
  static QString running();
  // Whether `latest` is newer than `current`, part by part as numbers. A part that is
  // not a whole number counts as 0; the current version's parts beyond the latest's
  // length are not looked at.
  static bool _isVersionNewer(const QString& current, const QString& latest);
};
