#pragma once

#include <chrono>

#include <QString>

#include <nlohmann/json.hpp>

#include "backend_paths.h"
#include "patient_limits.h"
#include "services/http/api_service.h"

// What the sync, outbox and REST client tests share.

// Short enough that a test about an unreachable backend ends quickly.
inline const ApiService::TimeLimits kQuickLimits{std::chrono::milliseconds(1500), std::chrono::milliseconds(3000)};

// A header of a request as the backend's request log holds it; null when it was not sent.
inline nlohmann::ordered_json requestHeader(const nlohmann::ordered_json& request, const char* name) {
  return request["headers"].value(name, nlohmann::ordered_json());
}
