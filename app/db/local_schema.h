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
};
