#include "services/http/write_hooks.h"

#include <algorithm>

namespace {

// Calls `member` of every hook that has it, in order.
template <class Member, class... Args>
void callEach(const std::vector<std::pair<QString, WriteHook>>& hooks, Member member, const Args&... args) {
  for (const auto& entry : hooks) {
    if (const auto& call = entry.second.*member) {
      call(args...);
    }
  }
}

}  // namespace

void WriteHooks::add(const QString& name, WriteHook hook) {
  std::vector<std::pair<QString, WriteHook>>& all = hooks();
  const bool known = std::any_of(all.begin(), all.end(), [&name](const auto& entry) { return entry.first == name; });
  if (!known) {
    all.emplace_back(name, std::move(hook));
  }
}

void WriteHooks::removeAll() { hooks().clear(); }

WriteHooks::Json WriteHooks::beforeWrite(const QString& method, const QString& url, const Json& body,
                                         const QString& idempotencyKey) {
  Json sent = body;
  for (const auto& entry : registered()) {
    if (entry.second.beforeWrite) {
      sent = entry.second.beforeWrite(method, url, sent, idempotencyKey);
    }
  }
  return sent;
}

void WriteHooks::afterLive(const QString& idempotencyKey, const ApiResponse& answer) {
  callEach(registered(), &WriteHook::afterLive, idempotencyKey, answer);
}

void WriteHooks::afterDelete(const QString& url, const ApiResponse& answer) {
  callEach(registered(), &WriteHook::afterDelete, url, answer);
}

void WriteHooks::afterRejection(const QString& idempotencyKey) {
  callEach(registered(), &WriteHook::afterRejection, idempotencyKey);
}

std::vector<std::pair<QString, WriteHook>> WriteHooks::registered() { return hooks(); }

std::vector<std::pair<QString, WriteHook>>& WriteHooks::hooks() {
  static std::vector<std::pair<QString, WriteHook>> all;
  return all;
}
