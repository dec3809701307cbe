#pragma once

#include <utility>
#include <variant>

#include "services/api_error.h"
#include "services/api_response.h"

// The outcome of one call through the REST client: an answer, or the error in its place.
class [[nodiscard]] ApiResult {
 public:
  // A failure of no known kind; waiting for a task's result needs a value to start from.
  ApiResult() : outcome_(ApiError{}) {}
  ApiResult(ApiResponse response) : outcome_(std::move(response)) {}
  ApiResult(ApiError error) : outcome_(std::move(error)) {}

  bool ok() const { return outcome_.index() == 0; }

  // Only for a result that is ok.
  const ApiResponse& response() const { return std::get<ApiResponse>(outcome_); }
  // Only for a result that failed.
  const ApiError& error() const { return std::get<ApiError>(outcome_); }

 private:
  std::variant<ApiResponse, ApiError> outcome_;
};
