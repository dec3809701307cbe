/*
 * Keeps a process-wide list of named hooks and runs each write's events through it in the order of
 * adding. The calls that change a body chain the hooks, each getting what the one before left,
 * while the notifying calls give every hook the same arguments. Each walk goes over a copy of the
 * list, so a change made during it counts from the next walk on.
 */
#include "services/http/write_hooks.h"

#include <algorithm>
#include <exception>

namespace {

// Calls `member` of every hook that has it, in order.
template <class Member, class... Args>
void callEach(const std::vector<std::pair<QString, WriteHook>>& hooks, Member member, const Args&... args) {
  for (const auto& entry : hooks) {
    // A hook may leave this member empty, and calling an empty std::function would throw.
    if (const auto& call = entry.second.*member) {
      call(args...);
    }
  }
}

// The request goes on as if the hook had not been there; `goesOn` says how.
void logFailure(const QString& hook, const QString& error, const char* goesOn) {
  const QString line = QStringLiteral("Write hook %1 failed; %2: %3").arg(hook, QLatin1String(goesOn), error);
  qWarning("%s", qUtf8Printable(line));
}

constexpr const char* kBodyAsItWas = "the body is sent as it was";
constexpr const char* kDeletionAnswered = "the deletion is answered all the same";

}  // namespace

void WriteHooks::add(const QString& name, WriteHook hook) {
  std::vector<std::pair<QString, WriteHook>>& all = hooks();
  const bool known = std::any_of(all.begin(), all.end(), [&name](const auto& entry) { return entry.first == name; });
  if (!known) {
    all.emplace_back(name, std::move(hook));
  }
}

void WriteHooks::removeAll() { hooks().clear(); }

QCoro::Task<WriteHooks::Json> WriteHooks::beforeWrite(QString method, QString url, Json body, QString idempotencyKey) {
  // The copy lives in the coroutine's frame, so the entries stay valid while a hook is awaited,
  // even if the list changes meanwhile.
  const std::vector<std::pair<QString, WriteHook>> all = registered();
  for (const auto& entry : all) {
    if (!entry.second.beforeWrite) {
      continue;
    }
    try {
      QCoro::Task<Json> stamping = entry.second.beforeWrite(method, url, body, idempotencyKey);
      // The hook worked on its own copy, and `body` changes only when its task finishes. If it
      // throws, the next hook gets the body as it was before.
      body = co_await std::move(stamping);
    } catch (const std::exception& error) {
      logFailure(entry.first, QString::fromUtf8(error.what()), kBodyAsItWas);
    } catch (...) {
      logFailure(entry.first, QStringLiteral("an error that names nothing"), kBodyAsItWas);
    }
  }
  co_return body;
}

void WriteHooks::afterLive(const QString& idempotencyKey, const ApiResponse& answer) {
  callEach(registered(), &WriteHook::afterLive, idempotencyKey, answer);
}

QCoro::Task<> WriteHooks::afterDelete(QString url, ApiResponse answer) {
  const std::vector<std::pair<QString, WriteHook>> all = registered();
  for (const auto& entry : all) {
    if (!entry.second.afterDelete) {
      continue;
    }
    try {
      QCoro::Task<> told = entry.second.afterDelete(url, answer);
      // Awaited one at a time, so a hook starts only after the one before it has finished or
      // failed.
      co_await std::move(told);
    } catch (const std::exception& error) {
      logFailure(entry.first, QString::fromUtf8(error.what()), kDeletionAnswered);
    } catch (...) {
      logFailure(entry.first, QStringLiteral("an error that names nothing"), kDeletionAnswered);
    }
  }
}

void WriteHooks::afterRejection(const QString& idempotencyKey) {
  callEach(registered(), &WriteHook::afterRejection, idempotencyKey);
}

WriteHooks::Json WriteHooks::beforeReplay(const QString& idempotencyKey, Json body) {
  // The loop keeps the returned copy alive until it ends.
  for (const auto& entry : registered()) {
    if (!entry.second.beforeReplay) {
      continue;
    }
    try {
      body = entry.second.beforeReplay(idempotencyKey, body);
    } catch (const std::exception& error) {
      logFailure(entry.first, QString::fromUtf8(error.what()), kBodyAsItWas);
    }
  }
  return body;
}

std::vector<std::pair<QString, WriteHook>> WriteHooks::registered() { return hooks(); }

std::vector<std::pair<QString, WriteHook>>& WriteHooks::hooks() {
  // Created on first use, so adding a hook does not depend on the order in which static objects
  // are set up.
  static std::vector<std::pair<QString, WriteHook>> all;
  return all;
}
