#pragma once

#include <nlohmann/json.hpp>

// Answers a test has the backend give in place of its own (through test control).
inline const nlohmann::ordered_json kRefusal{{"success", false}, {"message", "Injected refusal"}};
inline const nlohmann::ordered_json kInProgress{
    {"success", false}, {"code", "IDEMPOTENCY_IN_PROGRESS"}, {"message", "busy"}};
