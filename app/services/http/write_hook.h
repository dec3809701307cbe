#pragma once

#include <functional>

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_response.h"

// A hook into the REST client's writes, such as the till's: it may stamp a write's
// body before it is sent, and hears how each write ended. A hook leaves empty what it
// does not care about; none of its calls may fail.
struct WriteHook {
  using Json = nlohmann::ordered_json;

  // The body to send in place of `body`. The arguments are copies: the hook may wait on
  // its own work (the local database) while the caller's values are gone.
  std::function<QCoro::Task<Json>(QString method, QString url, Json body, QString idempotencyKey)> beforeWrite;
  // A live write got an answer.
  std::function<void(const QString& idempotencyKey, const ApiResponse& answer)> afterLive;
  // A DELETE got an answer; the client waits for it before it answers its caller.
  std::function<QCoro::Task<>(QString url, ApiResponse answer)> afterDelete;
  // The backend refused a write for good: it will never reach the backend.
  std::function<void(const QString& idempotencyKey)> afterRejection;
  // The body to replay from the outbox in place of `body`, as it stands now: what the
  // write named may have changed since it was kept.
  std::function<Json(const QString& idempotencyKey, Json body)> beforeReplay;
};
