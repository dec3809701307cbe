#pragma once

#include "plugins/result.h"
#include "services/http/api_error.h"
#include "services/http/api_response.h"

// The outcome of one call through the REST client: an answer, or the error in its place.
using ApiResult = Result<ApiResponse, ApiError>;
