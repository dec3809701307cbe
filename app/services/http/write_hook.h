#pragma once

#include <functional>

#include <QString>

#include <nlohmann/json.hpp>

#include "services/http/api_response.h"

// A hook into the REST client's writes, such as the till's: it may stamp a write's
// body before it is sent, and hears how each write ended. A hook leaves empty what it
// does not care about; none of its calls may fail.
struct WriteHook {
  using Json = nlohmann::ordered_json;

  // The body to send in place of `body`.
  std::function<Json(const QString& method, const QString& url, const Json& body, const QString& idempotencyKey)>
      beforeWrite;
  // A live write got an answer.
  std::function<void(const QString& idempotencyKey, const ApiResponse& answer)> afterLive;
  // A DELETE got an answer.
  std::function<void(const QString& url, const ApiResponse& answer)> afterDelete;
  // The backend refused a write for good: it will never reach the backend.
  std::function<void(const QString& idempotencyKey)> afterRejection;
};
