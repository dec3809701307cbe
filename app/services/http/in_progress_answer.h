#pragma once

#include <nlohmann/json.hpp>

// Whether an answer's body says that the same idempotent write is still being done
// (its "code" is "IDEMPOTENCY_IN_PROGRESS", or its "message" says "still being
// processed"): the write may be tried again later.
bool isInProgressAnswer(const nlohmann::ordered_json& body);
