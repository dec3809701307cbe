#pragma once

#include <QString>

// The register's status words. Records written over the years spell a status in many
// ways; the register reads them as one of a few.
class RegisterStatus {
 public:
  // Trimmed, lower case, the spellings of "completed", "ready" and "cancelled" made one;
  // any other word stays as it is; nothing at all is "pending".
  static QString normalise(const QString& status);
  // The status the register's drop-down shows: "completed", "cancelled" or "pending"
  // (ready for pickup, and any unknown word, wait to be completed).
  static QString offered(const QString& status);
  // The status a write sends: the words for a finished job become "completed", exactly
  // as typed; any other text is sent unchanged.
  static QString forWrite(const QString& status);
};
