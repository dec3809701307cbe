#pragma once

#include <functional>
#include <optional>

#include "services/http/api_error.h"

// How one replay of the outbox went.
struct ReplayReport {
  enum class Stop {
    Finished,        // every entry of this shop was tried
    Paused,          // an entry got a transient answer or none; it and the rest stay queued
    NothingToSend,   // the outbox was empty
    NoNetwork,       // the platform reports no network; nothing was tried
    AlreadyRunning,  // another replay was under way; this one did nothing
  };

  // Entries the backend accepted in this run.
  int synced = 0;
  Stop stop = Stop::Finished;
  // For a pause: the answer's status, or without one the kind of network failure.
  std::optional<int> pauseStatus = std::nullopt;
  std::optional<ApiError::Kind> pauseFailure = std::nullopt;
  // Entries of other shops, left in the outbox untouched.
  int otherShopEntries = 0;
};

// Told after each entry of a replay: entries the backend accepted so far, of the
// entries the replay found queued.
using ReplayProgress = std::function<void(int sent, int queued)>;
