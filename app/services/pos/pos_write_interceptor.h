#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_response.h"
#include "services/http/write_hook.h"

// The till's hook into the REST client's writes: it stamps the till's money-bearing
// writes and keeps the local ledger in step with what reached the backend. None of its
// calls fails.
class PosWriteInterceptor {
 public:
  using Json = nlohmann::ordered_json;

  // The body to send in place of `body`.
  static QCoro::Task<Json> beforeWrite(QString method, QString url, Json body, QString idempotencyKey);
  // After a live write got an answer.
  static void afterLive(const QString& idempotencyKey, const ApiResponse& answer);
  // After a DELETE got an answer.
  static void afterDelete(const QString& url, const ApiResponse& answer);
  // A write reached the backend (`synced`) or never will: marks the ledger rows made
  // under its key synced, or dead while they are still queued.
  static void onSyncEvent(const QString& idempotencyKey, const Json& data, bool synced);

  // The calls above as the REST client's write hook.
  static WriteHook writeHook();
};
