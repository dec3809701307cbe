#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// What became of a till write sent through SyncService::send.
struct SyncResult {
  // The backend accepted the write now.
  bool ok = false;
  // The backend refused it, or it could not be sent and may not be kept; either way it
  // was not kept, so the till can undo its local step.
  bool rejected = false;
  // The body of the backend's answer (of the refusal when rejected).
  nlohmann::ordered_json data;
  std::optional<int> statusCode;

  // Neither accepted nor refused: kept in the outbox for a later replay.
  static SyncResult kept() { return {}; }
};
