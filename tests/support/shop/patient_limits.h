#pragma once

#include <chrono>

#include "services/http/api_service.h"

// Long enough that no request of a test that means none to time out does so on a busy
// machine; the program's own limits are tested where a test asks for them.
inline const ApiService::TimeLimits kPatientLimits{std::chrono::seconds(30), std::chrono::seconds(60)};
