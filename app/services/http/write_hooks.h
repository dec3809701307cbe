#pragma once

#include <utility>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "services/http/write_hook.h"

// The hooks every REST client runs its writes through, in the order they were added.
// The application adds them once at start-up; they stay for the process.
class WriteHooks {
 public:
  using Json = WriteHook::Json;

  // A name already added keeps its hook.
  static void add(const QString& name, WriteHook hook);
  // Forgets every hook, for a process that starts over (the tests).
  static void removeAll();

  // The body after every hook's beforeWrite, in order, each given what the one before
  // it answered. A hook that fails is logged and passed over: it never fails the write.
  static QCoro::Task<Json> beforeWrite(QString method, QString url, Json body, QString idempotencyKey);
  static void afterLive(const QString& idempotencyKey, const ApiResponse& answer);
  // Each hook's in turn; one that fails is logged and passed over.
  static QCoro::Task<> afterDelete(QString url, ApiResponse answer);
  static void afterRejection(const QString& idempotencyKey);
  // The body after every hook's beforeReplay, in order; a hook that fails is passed over.
  static Json beforeReplay(const QString& idempotencyKey, Json body);

 private:
  // A copy, so that a hook may add another without disturbing the walk.
  static std::vector<std::pair<QString, WriteHook>> registered();
  static std::vector<std::pair<QString, WriteHook>>& hooks();
};
