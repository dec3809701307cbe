#pragma once

#include <span>

// The schema of the local database, as the migrations that build it version by version.
// The version a file is at lives in its "PRAGMA user_version".
class LocalSchema {
 public:
  static constexpr int kVersion = 2;

  // The statements that bring a file from `version - 1` to `version` (1 to kVersion),
  // to run in this order.
  static std::span<const char* const> migration(int version);
  // Indexes added without a new version, each IF NOT EXISTS: made at every open of a file
  // of this version or older, so such a file gets them and older builds still read it.
  static std::span<const char* const> indexesEnsuredAtOpen();
};
